<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name>TranslationKeys</name>
    <message>
        <source>0 Pad</source>
        <translation>숫자 패드 0</translation>
    </message>
    <message>
        <source>1 Pad</source>
        <translation>숫자 패드 1</translation>
    </message>
    <message>
        <source>2 Pad</source>
        <translation>숫자 패드 2</translation>
    </message>
    <message>
        <source>3 Pad</source>
        <translation>숫자 패드 3</translation>
    </message>
    <message>
        <source>4 Pad</source>
        <translation>숫자 패드 4</translation>
    </message>
    <message>
        <source>5 Pad</source>
        <translation>숫자 패드 5</translation>
    </message>
    <message>
        <source>6 Pad</source>
        <translation>숫자 패드 6</translation>
    </message>
    <message>
        <source>7 Pad</source>
        <translation>숫자 패드 7</translation>
    </message>
    <message>
        <source>8 Pad</source>
        <translation>숫자 패드 8</translation>
    </message>
    <message>
        <source>9 Pad</source>
        <translation>숫자 패드 9</translation>
    </message>
    <message>
        <source>Apostrophe</source>
        <translation>아포스트로피</translation>
    </message>
    <message>
        <source>Asterisk Pad</source>
        <translation>숫자 패드 *</translation>
    </message>
    <message>
        <source>Back Button</source>
        <translation>뒤로 버튼</translation>
    </message>
    <message>
        <source>Backslash</source>
        <translation>백슬래시</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>백스페이스</translation>
    </message>
    <message>
        <source>BracketLeft</source>
        <translation>왼쪽 대괄호</translation>
    </message>
    <message>
        <source>BracketRight</source>
        <translation>오른쪽 대괄호</translation>
    </message>
    <message>
        <source>Browser Back</source>
        <translation>브라우저 뒤로</translation>
    </message>
    <message>
        <source>Browser Favorite</source>
        <translation>브라우저 즐겨찾기</translation>
    </message>
    <message>
        <source>Browser Forward</source>
        <translation>브라우저 앞으로</translation>
    </message>
    <message>
        <source>Browser Home</source>
        <translation>브라우저 홈</translation>
    </message>
    <message>
        <source>Browser Refresh</source>
        <translation>브라우저 새로 고침</translation>
    </message>
    <message>
        <source>Browser Search</source>
        <translation>브라우저 검색</translation>
    </message>
    <message>
        <source>Browser Stop</source>
        <translation>브라우저 중지</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>계산기</translation>
    </message>
    <message>
        <source>CapsLock</source>
        <translation>캡스 록</translation>
    </message>
    <message>
        <source>Caret</source>
        <translation>캐럿</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>쉼표</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>변환</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Delete Pad</source>
        <translation>숫자 패드 Del</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>사용 안 함</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>아래쪽 화살표</translation>
    </message>
    <message>
        <source>End</source>
        <translation>엔드</translation>
    </message>
    <message>
        <source>Enter Pad</source>
        <translation>숫자 패드 Enter</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>등호</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>이스케이프</translation>
    </message>
    <message>
        <source>ExtraButton4</source>
        <translation>추가 버튼 4</translation>
    </message>
    <message>
        <source>ExtraButton5</source>
        <translation>추가 버튼 5</translation>
    </message>
    <message>
        <source>Fn</source>
        <translation>Fn</translation>
    </message>
    <message>
        <source>Forward Button</source>
        <translation>앞으로 버튼</translation>
    </message>
    <message>
        <source>Hashtag</source>
        <translation>샵</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>홈</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>삽입</translation>
    </message>
    <message>
        <source>Kana</source>
        <translation>가나</translation>
    </message>
    <message>
        <source>Knob Left</source>
        <translation>노브 왼쪽</translation>
    </message>
    <message>
        <source>Knob Long Press</source>
        <translation>노브 길게 누르기</translation>
    </message>
    <message>
        <source>Knob Press</source>
        <translation>노브 누르기</translation>
    </message>
    <message>
        <source>Knob Right</source>
        <translation>노브 오른쪽</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>왼쪽 화살표</translation>
    </message>
    <message>
        <source>Left Button</source>
        <translation>왼쪽 버튼</translation>
    </message>
    <message>
        <source>LeftAlt</source>
        <translation>왼쪽 Alt</translation>
    </message>
    <message>
        <source>LeftCtrl</source>
        <translation>왼쪽 Ctrl</translation>
    </message>
    <message>
        <source>LeftShift</source>
        <translation>왼쪽 Shift</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>메일</translation>
    </message>
    <message>
        <source>Media Player</source>
        <translation>미디어 플레이어</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>메뉴</translation>
    </message>
    <message>
        <source>Middle Button</source>
        <translation>가운데 버튼</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>빼기</translation>
    </message>
    <message>
        <source>Minus Pad</source>
        <translation>숫자 패드 -</translation>
    </message>
    <message>
        <source>Mode Switch</source>
        <translation>반자/전자</translation>
    </message>
    <message>
        <source>MouseProfileButton</source>
        <translation>프로필 버튼</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>음소거</translation>
    </message>
    <message>
        <source>My PC</source>
        <translation>내 PC</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>다음 트랙</translation>
    </message>
    <message>
        <source>No Button</source>
        <translation>버튼 없음</translation>
    </message>
    <message>
        <source>No Conversion</source>
        <translation>무변환</translation>
    </message>
    <message>
        <source>NumLock</source>
        <translation>넘 록</translation>
    </message>
    <message>
        <source>PageDown</source>
        <translation>페이지 다운</translation>
    </message>
    <message>
        <source>PageUp</source>
        <translation>페이지 업</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>마침표</translation>
    </message>
    <message>
        <source>PlayPause</source>
        <translation>재생/일시 정지</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>더하기</translation>
    </message>
    <message>
        <source>Plus Pad</source>
        <translation>숫자 패드 +</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>이전 트랙</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>프린트 스크린</translation>
    </message>
    <message>
        <source>QuoteLeft</source>
        <translation>억음 부호</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>엔터</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>오른쪽 화살표</translation>
    </message>
    <message>
        <source>Right Button</source>
        <translation>오른쪽 버튼</translation>
    </message>
    <message>
        <source>RightAlt</source>
        <translation>오른쪽 Alt</translation>
    </message>
    <message>
        <source>RightCtrl</source>
        <translation>오른쪽 Ctrl</translation>
    </message>
    <message>
        <source>RightGui</source>
        <translation>오른쪽 Win</translation>
    </message>
    <message>
        <source>RightShift</source>
        <translation>오른쪽 Shift</translation>
    </message>
    <message>
        <source>ScrollLock</source>
        <translation>스크롤 록</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>세미콜론</translation>
    </message>
    <message>
        <source>SharpS</source>
        <translation>ß</translation>
    </message>
    <message>
        <source>Slash</source>
        <translation>슬래시</translation>
    </message>
    <message>
        <source>Slash Pad</source>
        <translation>숫자 패드 /</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>스페이스</translation>
    </message>
    <message>
        <source>Stop Playing</source>
        <translation>정지</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>탭</translation>
    </message>
    <message>
        <source>Task Button</source>
        <translation>작업 버튼</translation>
    </message>
    <message>
        <source>UmlautA</source>
        <translation>Ä</translation>
    </message>
    <message>
        <source>UmlautO</source>
        <translation>Ö</translation>
    </message>
    <message>
        <source>UmlautU</source>
        <translation>Ü</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>알 수 없음</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>위쪽 화살표</translation>
    </message>
    <message>
        <source>Vertical Line</source>
        <translation>세로 막대</translation>
    </message>
    <message>
        <source>Volume Decrease</source>
        <translation>볼륨 낮추기</translation>
    </message>
    <message>
        <source>Volume Increase</source>
        <translation>볼륨 높이기</translation>
    </message>
    <message>
        <source>Vorlan</source>
        <translation>Vorlan</translation>
    </message>
    <message>
        <source>Wheel Left</source>
        <translation>휠 왼쪽</translation>
    </message>
    <message>
        <source>Wheel Right</source>
        <translation>휠 오른쪽</translation>
    </message>
    <message>
        <source>Win</source>
        <translation>왼쪽 Win</translation>
    </message>
</context>
</TS>
