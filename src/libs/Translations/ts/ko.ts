<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name>ActionsContent</name>
    <message>
        <source>Create</source>
        <translation>만들기</translation>
    </message>
</context>
<context>
    <name>ActionsDefaultContent</name>
    <message>
        <source>Create a new User Key</source>
        <translation>새 사용자 키 만들기</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>만들기</translation>
    </message>
</context>
<context>
    <name>ActionsEditor</name>
    <message>
        <source>Map</source>
        <translation>매핑</translation>
    </message>
    <message>
        <source>Macro</source>
        <translation>매크로</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>텍스트</translation>
    </message>
    <message>
        <source>Funcs</source>
        <translation>기능</translation>
    </message>
    <message>
        <source>Left Key</source>
        <translation>왼쪽 버튼</translation>
    </message>
    <message>
        <source>Middle Key</source>
        <translation>가운데 버튼</translation>
    </message>
    <message>
        <source>Right Key</source>
        <translation>오른쪽 버튼</translation>
    </message>
    <message>
        <source>Key 5 (Forward)</source>
        <translation>버튼 5(앞으로)</translation>
    </message>
    <message>
        <source>Key 4 (Back)</source>
        <translation>버튼 4(뒤로)</translation>
    </message>
    <message>
        <source>Profile Key</source>
        <translation>프로필 버튼</translation>
    </message>
    <message>
        <source>DPI Key</source>
        <translation>DPI 버튼</translation>
    </message>
    <message>
        <source>You&apos;ve run out of space on your device. To continue, please delete some Actions or Macros.</source>
        <translation>장치의 저장 공간이 부족합니다. 계속하려면 동작이나 매크로를 일부 삭제하세요.</translation>
    </message>
    <message>
        <source>Please define one of the available keys</source>
        <translation>사용 가능한 키 중 하나를 지정하세요</translation>
    </message>
    <message>
        <source>Keyboard key</source>
        <translation>키보드 키</translation>
    </message>
    <message>
        <source>Mouse button</source>
        <translation>마우스 버튼</translation>
    </message>
    <message>
        <source>Unreleased buttons detected, this may
cause infinite key presses</source>
        <translation>떼지 않은 버튼이 감지되었습니다.
키가 계속 눌린 상태가 될 수 있습니다</translation>
    </message>
    <message>
        <source>Recording Settings</source>
        <translation>녹화 설정</translation>
    </message>
    <message>
        <source>Fixed Time</source>
        <translation>고정 시간</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Mouse Basic Keys</source>
        <translation>마우스 기본 버튼</translation>
    </message>
    <message>
        <source>On Wayland, text goes only into XWayland programs (most games).</source>
        <translation>Wayland에서는 텍스트가 XWayland 프로그램(대부분의 게임)에만 입력됩니다.</translation>
    </message>
    <message>
        <source>Every key you press goes into the macro until you click &quot;%1&quot;.</source>
        <translation>&quot;%1&quot;을(를) 클릭할 때까지 누르는 모든 키가 매크로에 기록됩니다.</translation>
    </message>
</context>
<context>
    <name>ActionsPanel</name>
    <message>
        <source>User Keys</source>
        <translation>사용자 키</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>The firmware version of your device is not supported.</source>
        <translation>장치의 펌웨어 버전이 지원되지 않습니다.</translation>
    </message>
    <message>
        <source>
You can update it via the Device Settings.</source>
        <translation>
장치 설정에서 업데이트할 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>DeviceDisplayPanel</name>
    <message>
        <source>Image formats: JPG, JPEG, PNG, BMP</source>
        <translation>이미지 형식: JPG, JPEG, PNG, BMP</translation>
    </message>
    <message>
        <source>Please choose an image</source>
        <translation>이미지를 선택하세요</translation>
    </message>
    <message>
        <source>or animation</source>
        <translation>(또는 애니메이션)</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>이미지 파일</translation>
    </message>
    <message>
        <source>Main screen</source>
        <translation>메인 화면</translation>
    </message>
    <message>
        <source>Boot</source>
        <translation>부팅</translation>
    </message>
    <message>
        <source>This function is applied regardless of profiles</source>
        <translation>이 기능은 프로필과 관계없이 적용됩니다</translation>
    </message>
    <message>
        <source>Default animation.</source>
        <translation>기본 애니메이션입니다.</translation>
    </message>
    <message>
        <source>Default image. Status icons will
be shown only when it is set.</source>
        <translation>기본 이미지입니다. 상태 아이콘은
이 이미지일 때만 표시됩니다.</translation>
    </message>
    <message>
        <source>Opening the picture...</source>
        <translation>이미지를 여는 중...</translation>
    </message>
    <message>
        <source>This picture cannot be opened</source>
        <translation>이 이미지를 열 수 없습니다</translation>
    </message>
</context>
<context>
    <name>DeviceInfoText</name>
    <message>
        <source>The dongle provides wireless connectivity but cannot be configured.
Use the USB cable for device customization.</source>
        <translation>동글은 무선 연결을 제공하지만 설정할 수는 없습니다.
장치를 설정하려면 USB 케이블로 연결하세요.</translation>
    </message>
    <message>
        <source>A new firmware for %1 is available. You can update it via the “Device Settings”.</source>
        <translation>%1의 새 펌웨어가 있습니다. ‘장치 설정’에서 업데이트할 수 있습니다.</translation>
    </message>
    <message>
        <source>Please connect the %1
via USB cable to configure it.</source>
        <translation>%1을(를) 설정하려면
USB 케이블로 연결하세요.</translation>
    </message>
</context>
<context>
    <name>DeviceNotDetected</name>
    <message>
        <source>No Vorlan device detected</source>
        <translation>Vorlan 장치가 감지되지 않았습니다</translation>
    </message>
    <message>
        <source>Please make sure that the application supports your device, then check</source>
        <translation>앱이 사용 중인 장치를 지원하는지 확인한 다음,</translation>
    </message>
    <message>
        <source>the USB connection between the device and computer and ensure that</source>
        <translation>장치와 컴퓨터 사이의 USB 연결을 확인하고</translation>
    </message>
    <message>
        <source>it is firmly attached to the USB port.</source>
        <translation>USB 포트에 단단히 꽂혀 있는지 확인하세요.</translation>
    </message>
    <message>
        <source>Supported devices:</source>
        <translation>지원 장치:</translation>
    </message>
    <message>
        <source>www.vorlan.com</source>
        <translation>www.vorlan.com</translation>
    </message>
    <message>
        <source>A Vorlan device was found, but you may not open it</source>
        <translation>Vorlan 장치를 찾았지만 열 수 있는 권한이 없습니다</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>복사됨</translation>
    </message>
    <message>
        <source>Its USB connection belongs to another user: the udev rules that give it to you are not installed or not applied yet. Install them with these two commands in a terminal; the device then appears by itself.</source>
        <translation>이 장치의 USB 연결이 다른 사용자에게 속해 있습니다. 연결을 사용자에게 부여하는 udev 규칙이 설치되지 않았거나 아직 적용되지 않았습니다. 터미널에서 다음 두 명령으로 설치하면 장치가 자동으로 나타납니다.</translation>
    </message>
    <message>
        <source>Its USB connection belongs to another user: the udev rules that give it to you are not installed or not applied yet. Install them with these two commands in a terminal, in the folder of the program&apos;s source code; the device then appears by itself.</source>
        <translation>이 장치의 USB 연결이 다른 사용자에게 속해 있습니다. 연결을 사용자에게 부여하는 udev 규칙이 설치되지 않았거나 아직 적용되지 않았습니다. 프로그램 소스 코드 폴더의 터미널에서 다음 두 명령으로 설치하면 장치가 자동으로 나타납니다.</translation>
    </message>
</context>
<context>
    <name>DevicePanel</name>
    <message>
        <source>The battery is low, your lightings are turned off!
To see lightings on your device connect it with USB</source>
        <translation>배터리가 부족하여 조명이 꺼졌습니다!
조명을 보려면 장치를 USB로 연결하세요</translation>
    </message>
    <message>
        <source>KB Settings</source>
        <translation>장치 설정</translation>
    </message>
    <message>
        <source>Hardware Profiles</source>
        <translation>하드웨어 프로필</translation>
    </message>
    <message>
        <source>Press %1 + %2 to switch between HW profiles.</source>
        <translation>%1 + %2를 눌러 하드웨어 프로필을 전환하세요.</translation>
    </message>
    <message>
        <source>Win mode</source>
        <translation>Win 모드</translation>
    </message>
    <message>
        <source>Mac mode</source>
        <translation>Mac 모드</translation>
    </message>
    <message>
        <source>Haptic presets</source>
        <translation>햅틱 프리셋</translation>
    </message>
    <message>
        <source>Ban/Kick warning</source>
        <translation>밴/강퇴 경고</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>Some games forbid Vernil Step. Turn it off to prevent being kicked or banned.</source>
        <translation>일부 게임은 Vernil Step 사용을 금지합니다. 강퇴나 밴을 피하려면 끄세요.</translation>
    </message>
    <message>
        <source>Actions assigned to %1 will work only in &quot;Standard&quot; Mod Tap mode.</source>
        <translation>%1에 지정한 동작은 Mod Tap ‘표준’ 모드에서만 작동합니다.</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>볼륨</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>밝기</translation>
    </message>
    <message>
        <source>Connect the dongle or switch the device to the USB mode.</source>
        <translation>동글을 연결하거나 장치를 USB 모드로 전환하세요.</translation>
    </message>
    <message>
        <source>Hold Ctrl or Alt to unselect 
the lighting effect</source>
        <translation>Ctrl 또는 Alt를 누른 채로 클릭하면
조명 효과 선택이 해제됩니다</translation>
    </message>
    <message>
        <source>The device does not answer as it should</source>
        <translation>장치가 올바르게 응답하지 않습니다</translation>
    </message>
    <message>
        <source>It takes no changes: the program keeps writing them, less often as time goes on.</source>
        <translation>변경 사항을 받아들이지 않습니다. 프로그램이 계속 기록하며, 시간이 지날수록 간격이 길어집니다.</translation>
    </message>
    <message>
        <source>Changes made on the device itself cannot be followed: its answers do not agree.</source>
        <translation>장치에서 직접 한 변경 사항을 따라갈 수 없습니다. 장치의 응답이 일치하지 않습니다.</translation>
    </message>
</context>
<context>
    <name>DeviceSettings</name>
    <message>
        <source>Device Settings</source>
        <translation>장치 설정</translation>
    </message>
</context>
<context>
    <name>DeviceSleepMode_Brask</name>
    <message>
        <source>min</source>
        <translation>분</translation>
    </message>
</context>
<context>
    <name>DeviceView</name>
    <message>
        <source>Win default</source>
        <translation>Win 기본</translation>
    </message>
    <message>
        <source>Win FN</source>
        <translation>Win Fn</translation>
    </message>
    <message>
        <source>Mac default</source>
        <translation>Mac 기본</translation>
    </message>
    <message>
        <source>Mac FN</source>
        <translation>Mac Fn</translation>
    </message>
</context>
<context>
    <name>ExtraLightingSection</name>
    <message>
        <source>Extra Lighting</source>
        <translation>추가 조명</translation>
    </message>
    <message>
        <source>Dongle Color</source>
        <translation>동글 색상</translation>
    </message>
    <message>
        <source>Vorlan Logo Color</source>
        <translation>Vorlan 로고 색상</translation>
    </message>
</context>
<context>
    <name>FirmwareDevice</name>
    <message>
        <source>Unspecified</source>
        <translation>알 수 없음</translation>
    </message>
    <message>
        <source>Prepare for update</source>
        <translation>업데이트 준비</translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation>펌웨어 업데이트</translation>
    </message>
</context>
<context>
    <name>FirmwareHelpPopup</name>
    <message>
        <source>Your help is needed!</source>
        <translation>도움이 필요합니다!</translation>
    </message>
    <message>
        <source>Please unplug &amp; replug your VORLAN device.
Please repeat the firmware update process afterwards.</source>
        <translation>VORLAN 장치를 뽑았다가 다시 연결하세요.
그런 다음 펌웨어 업데이트를 다시 진행하세요.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>The firmware image itself is the cause: repeating the update with the same image will fail the same way. Please wait for a corrected firmware before you repeat it.</source>
        <translation>펌웨어 이미지 자체가 원인입니다. 같은 이미지로 업데이트를 반복하면 똑같이 실패합니다. 수정된 펌웨어가 나올 때까지 기다린 후 다시 시도하세요.</translation>
    </message>
</context>
<context>
    <name>FirmwareModelChoice</name>
    <message>
        <source>Select your model</source>
        <translation>모델 선택</translation>
    </message>
</context>
<context>
    <name>FirmwareSection</name>
    <message>
        <source>FW Version</source>
        <translation>FW 버전</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>모델</translation>
    </message>
    <message>
        <source>Unspecified</source>
        <translation>알 수 없음</translation>
    </message>
    <message>
        <source>FW version status</source>
        <translation>FW 버전 상태</translation>
    </message>
    <message>
        <source>Update required</source>
        <translation>업데이트 필요</translation>
    </message>
    <message>
        <source>Not supported</source>
        <translation>지원되지 않음</translation>
    </message>
    <message>
        <source>Current version</source>
        <translation>현재 버전</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>복사됨</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>사용 가능한 업데이트</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>최신 상태</translation>
    </message>
    <message>
        <source>Force update</source>
        <translation>강제 업데이트</translation>
    </message>
    <message>
        <source>Please, confirm the model you work with:</source>
        <translation>사용 중인 모델을 확인하세요:</translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation>펌웨어 업데이트</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware update</source>
        <translation>펌웨어 업데이트</translation>
    </message>
    <message>
        <source>Available FW version</source>
        <translation>사용 가능한 FW 버전</translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation>펌웨어 업데이트</translation>
    </message>
    <message>
        <source>Please don&apos;t interrupt the update. Keep this app open and device 
connected.</source>
        <translation>업데이트를 중단하지 마세요. 앱을 열어 두고 장치를
연결된 상태로 유지하세요.</translation>
    </message>
</context>
<context>
    <name>HapticsHelpDialog</name>
    <message>
        <source>Distance</source>
        <translation>간격</translation>
    </message>
    <message>
        <source>Force</source>
        <translation>강도</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>길이</translation>
    </message>
    <message>
        <source>Haptic pattern</source>
        <translation>햅틱 패턴</translation>
    </message>
    <message>
        <source>Tick Shape</source>
        <translation>틱 모양</translation>
    </message>
    <message>
        <source>Defines the shape of the tactile &quot;bump&quot; you feel with each tick of the wheel.</source>
        <translation>휠이 한 칸 돌 때마다 느껴지는 촉각 ‘턱’의 모양을 정합니다.</translation>
    </message>
    <message>
        <source>Tick Distance</source>
        <translation>틱 간격</translation>
    </message>
    <message>
        <source>Sets how often you feel a tick as you scroll — smaller values mean more frequent bumps.</source>
        <translation>스크롤할 때 틱이 느껴지는 빈도를 설정합니다. 값이 작을수록 더 자주 느껴집니다.</translation>
    </message>
    <message>
        <source>Tick Force</source>
        <translation>틱 강도</translation>
    </message>
    <message>
        <source>Controls how strong each haptic tick feels — from subtle to intense feedback.</source>
        <translation>각 햅틱 틱의 세기를 은은한 느낌부터 강한 느낌까지 조절합니다.</translation>
    </message>
    <message>
        <source>Tick Length</source>
        <translation>틱 길이</translation>
    </message>
    <message>
        <source>Controls duration of each haptic pulse. Affects how long each feedback event lasts.</source>
        <translation>각 햅틱 펄스의 지속 시간을 조절합니다. 피드백이 얼마나 오래 이어지는지에 영향을 줍니다.</translation>
    </message>
    <message>
        <source>Speed compensation</source>
        <translation>속도 보정</translation>
    </message>
    <message>
        <source>Increase or decrease scroll resistance when the wheel is turned faster.</source>
        <translation>휠을 빠르게 돌릴 때 스크롤 저항을 높이거나 낮춥니다.</translation>
    </message>
    <message>
        <source>Freewheel thresh</source>
        <translation>프리휠 임계값</translation>
    </message>
    <message>
        <source>Speed threshold at which the wheel should begin to “freewheel.</source>
        <translation>휠이 ‘프리휠’로 전환되기 시작하는 속도 임계값입니다.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>HapticsPanel</name>
    <message>
        <source>Preset name</source>
        <translation>프리셋 이름</translation>
    </message>
    <message>
        <source>The preset name cannot be empty!</source>
        <translation>프리셋 이름은 비워 둘 수 없습니다!</translation>
    </message>
    <message>
        <source>Tick shape</source>
        <translation>틱 모양</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>둥근 모양</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>날카로운 모양</translation>
    </message>
    <message>
        <source>Tick parameters</source>
        <translation>틱 매개변수</translation>
    </message>
    <message>
        <source>Tick Distance</source>
        <translation>틱 간격</translation>
    </message>
    <message>
        <source>Tick Force</source>
        <translation>틱 강도</translation>
    </message>
    <message>
        <source>Tick Length</source>
        <translation>틱 길이</translation>
    </message>
    <message>
        <source>Speed Compensation</source>
        <translation>속도 보정</translation>
    </message>
    <message>
        <source>Freewheeling</source>
        <translation>프리휠</translation>
    </message>
    <message>
        <source>Freewheeling Threshold</source>
        <translation>프리휠 임계값</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>Reset preset</source>
        <translation>프리셋 초기화</translation>
    </message>
    <message>
        <source>Selected preset settings will be reset to defaults</source>
        <translation>선택한 프리셋 설정이 기본값으로 초기화됩니다</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>초기화</translation>
    </message>
</context>
<context>
    <name>HapticsView</name>
    <message>
        <source>Round haptic pulses with smooth transitions</source>
        <translation>부드럽게 이어지는 둥근 햅틱 펄스</translation>
    </message>
    <message>
        <source>Sharp haptic pulses with distinct boundaries</source>
        <translation>경계가 뚜렷한 날카로운 햅틱 펄스</translation>
    </message>
</context>
<context>
    <name>IActionConfiguration</name>
    <message>
        <source>Action</source>
        <translation>동작</translation>
    </message>
</context>
<context>
    <name>IDeviceSleepMode</name>
    <message>
        <source>sec</source>
        <translation>초</translation>
    </message>
    <message>
        <source>min</source>
        <translation>분</translation>
    </message>
</context>
<context>
    <name>ILightings</name>
    <message>
        <source>Lighting</source>
        <translation>조명</translation>
    </message>
</context>
<context>
    <name>InoperableDevice</name>
    <message>
        <source>Complete Firmware update for your device</source>
        <translation>장치의 펌웨어 업데이트 완료</translation>
    </message>
    <message>
        <source>Update the firmware for your device</source>
        <translation>장치의 펌웨어 업데이트</translation>
    </message>
    <message>
        <source>Device rebooted to bootloader mode. Continue FW update?</source>
        <translation>장치가 부트로더 모드로 재시작되었습니다. 펌웨어 업데이트를 계속할까요?</translation>
    </message>
    <message>
        <source>To upgrade you need to connect both, dongle and device via cable.
</source>
        <translation>업그레이드하려면 동글과 장치를 모두 케이블로 연결해야 합니다.
</translation>
    </message>
    <message>
        <source>FW version of your device is not supported.
%1The device will not respond to button presses in bootloader mode.
Do you want to update to the latest version?</source>
        <translation>장치의 펌웨어 버전이 지원되지 않습니다.
%1부트로더 모드에서는 장치가 버튼 입력에 반응하지 않습니다.
최신 버전으로 업데이트할까요?</translation>
    </message>
    <message>
        <source>FW version of your device is not supported.
%1Do you want to update to the latest version?</source>
        <translation>장치의 펌웨어 버전이 지원되지 않습니다.
%1최신 버전으로 업데이트할까요?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
</context>
<context>
    <name>IsolatedDecoder</name>
    <message>
        <source>Pictures from files, imports and saved settings cannot be opened on this system: it refuses the safeguard that keeps the picture reader away from your files (%1).</source>
        <translation>이 시스템에서는 파일, 가져오기 및 저장된 설정의 그림을 열 수 없습니다. 그림 판독기가 사용자의 파일에 접근하지 못하게 하는 보호 장치를 시스템이 거부합니다(%1).</translation>
    </message>
</context>
<context>
    <name>KeyboardPerformancePanel</name>
    <message>
        <source>Win</source>
        <translation>Win</translation>
    </message>
    <message>
        <source>Alt + Tab</source>
        <translation>Alt + Tab</translation>
    </message>
    <message>
        <source>Alt + F4</source>
        <translation>Alt + F4</translation>
    </message>
    <message>
        <source>Fn + Alt + F4</source>
        <translation>Fn + Alt + F4</translation>
    </message>
    <message>
        <source>Ctrl + Esc</source>
        <translation>Ctrl + Esc</translation>
    </message>
    <message>
        <source>Ctrl + Alt + Del</source>
        <translation>Ctrl + Alt + Del</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>메뉴</translation>
    </message>
    <message>
        <source>Alt + Esc</source>
        <translation>Alt + Esc</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>성능</translation>
    </message>
    <message>
        <source>USB Polling Rate (Dongle)</source>
        <translation>USB 폴링 레이트(동글)</translation>
    </message>
    <message>
        <source>USB Polling Rate (Wired)</source>
        <translation>USB 폴링 레이트(유선)</translation>
    </message>
    <message>
        <source>System shortcut key lock</source>
        <translation>시스템 단축키 잠금</translation>
    </message>
    <message>
        <source>After enabling, the selected system</source>
        <translation>켜면 선택한 시스템 단축키가</translation>
    </message>
    <message>
        <source>shortcut keys will be disabled to avoid</source>
        <translation>비활성화되어, 게임이나 작업 중에</translation>
    </message>
    <message>
        <source>accidental out during games or</source>
        <translation>실수로 화면을 벗어나는 일을</translation>
    </message>
    <message>
        <source>operations.</source>
        <translation>막아 줍니다.</translation>
    </message>
</context>
<context>
    <name>LightingPanel</name>
    <message>
        <source>Blinking</source>
        <translation>깜박임</translation>
    </message>
    <message>
        <source>Breathing</source>
        <translation>숨쉬기</translation>
    </message>
    <message>
        <source>Curve</source>
        <translation>곡선</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>사용자 지정</translation>
    </message>
    <message>
        <source>Radiation</source>
        <translation>방사</translation>
    </message>
    <message>
        <source>Ripples</source>
        <translation>잔물결</translation>
    </message>
    <message>
        <source>Rolling</source>
        <translation>롤링</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>스캔</translation>
    </message>
    <message>
        <source>Sine Wave</source>
        <translation>사인파</translation>
    </message>
    <message>
        <source>Single Key</source>
        <translation>단일 키</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>스펙트럼</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>고정</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation>웨이브</translation>
    </message>
    <message>
        <source>Rainbow</source>
        <translation>무지개</translation>
    </message>
    <message>
        <source>Orvane</source>
        <translation>Orvane</translation>
    </message>
    <message>
        <source>Lightning</source>
        <translation>번개</translation>
    </message>
    <message>
        <source>Flame</source>
        <translation>불꽃</translation>
    </message>
    <message>
        <source>Flowing Light</source>
        <translation>흐르는 빛</translation>
    </message>
    <message>
        <source>Water Ripple</source>
        <translation>물결</translation>
    </message>
    <message>
        <source>Star Dots</source>
        <translation>별빛 점</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>흐름</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>그림자</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>레이어</translation>
    </message>
    <message>
        <source>Color Spring</source>
        <translation>컬러 스프링</translation>
    </message>
    <message>
        <source>Silent Snow</source>
        <translation>고요한 눈</translation>
    </message>
    <message>
        <source>Neon</source>
        <translation>네온</translation>
    </message>
    <message>
        <source>Radiant</source>
        <translation>광채</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>루프</translation>
    </message>
    <message>
        <source>Color Grid</source>
        <translation>컬러 그리드</translation>
    </message>
    <message>
        <source>Snowfall</source>
        <translation>눈 내림</translation>
    </message>
    <message>
        <source>Meteor</source>
        <translation>유성</translation>
    </message>
    <message>
        <source>System lighting</source>
        <translation>시스템 조명</translation>
    </message>
    <message>
        <source>System Lighting is overriding your Vorlan lighting. Adjust it in you system settings.</source>
        <translation>시스템 조명이 Vorlan 조명보다 우선 적용되고 있습니다. 시스템 설정에서 조정하세요.</translation>
    </message>
    <message>
        <source>Audio Sync</source>
        <translation>오디오 동기화</translation>
    </message>
    <message>
        <source>Select effect</source>
        <translation>효과 선택</translation>
    </message>
    <message>
        <source>This function is only available in wired</source>
        <translation>이 기능은 유선 모드에서만</translation>
    </message>
    <message>
        <source>mode.</source>
        <translation>사용할 수 있습니다.</translation>
    </message>
    <message>
        <source>Lighting Color</source>
        <translation>조명 색상</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>속도</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>느리게</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>빠르게</translation>
    </message>
    <message>
        <source>Interactive Effect Switch</source>
        <translation>인터랙티브 효과</translation>
    </message>
    <message>
        <source>Lighting speed scales with mouse movement speed.</source>
        <translation>조명 속도가 마우스 이동 속도에 따라 달라집니다.</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>방향</translation>
    </message>
    <message>
        <source>Click keys to paint them; hold Ctrl or Alt to unpaint. An unpainted key is off and shows black; a key never painted keeps its default colour, white.</source>
        <translation>키를 클릭하면 색이 칠해지고, Ctrl 또는 Alt를 누른 채로 클릭하면 색이 지워집니다. 색을 지운 키는 꺼져서 검은색으로 보이고, 한 번도 칠하지 않은 키는 기본 색인 흰색을 유지합니다.</translation>
    </message>
</context>
<context>
    <name>MacroEditor</name>
    <message>
        <source>You&apos;ve run out of space on your device</source>
        <translation>장치의 저장 공간이 부족합니다</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Delete Choice</source>
        <translation>선택 항목 삭제</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>모두 지우기</translation>
    </message>
</context>
<context>
    <name>MacroTableModel</name>
    <message>
        <source>Key</source>
        <translation>키</translation>
    </message>
    <message>
        <source>Delay (ms)</source>
        <translation>지연(ms)</translation>
    </message>
</context>
<context>
    <name>MainContent</name>
    <message>
        <source>Lighting</source>
        <translation>조명</translation>
    </message>
    <message>
        <source>User Keys</source>
        <translation>사용자 키</translation>
    </message>
    <message>
        <source>Vernil Step</source>
        <translation>Vernil Step</translation>
    </message>
    <message>
        <source>Haptics</source>
        <translation>햅틱</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>성능</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>화면</translation>
    </message>
    <message>
        <source>Mod Tap</source>
        <translation>Mod Tap</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>사운드</translation>
    </message>
</context>
<context>
    <name>MainTrayIcon</name>
    <message>
        <source>The device has a critical battery level. Please plug it into a charger.</source>
        <translation>장치의 배터리가 매우 부족합니다. 충전기에 연결하세요.</translation>
    </message>
    <message>
        <source>Zelmar v%1</source>
        <translation>Zelmar v%1</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>종료</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Please open this address in a web browser:</source>
        <translation>웹 브라우저에서 이 주소를 열어 주세요:</translation>
    </message>
    <message>
        <source>No web browser found</source>
        <translation>웹 브라우저를 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>https://www.vorlan.com/support</source>
        <translation>https://www.vorlan.com/support</translation>
    </message>
    <message>
        <source>Remove virtual</source>
        <translation>가상 장치 제거</translation>
    </message>
    <message>
        <source>Add virtual</source>
        <translation>가상 장치 추가</translation>
    </message>
    <message>
        <source>Image is loading</source>
        <translation>이미지를 불러오는 중</translation>
    </message>
    <message>
        <source>Custom Audio Transmission</source>
        <translation>사용자 지정 오디오 전송</translation>
    </message>
    <message>
        <source>The settings cannot be saved</source>
        <translation>설정을 저장할 수 없습니다</translation>
    </message>
    <message>
        <source>The settings are saved again</source>
        <translation>설정이 다시 저장되었습니다</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2. The program keeps trying. Until it succeeds, what you change is kept only while the program runs.</source>
        <translation>파일 %1에 쓸 수 없습니다: %2. 프로그램이 계속 시도합니다. 성공할 때까지 변경한 내용은 프로그램이 실행되는 동안에만 유지됩니다.</translation>
    </message>
    <message>
        <source>Everything you changed is in the settings files.</source>
        <translation>변경한 모든 내용이 설정 파일에 저장되었습니다.</translation>
    </message>
    <message>
        <source>Firmware update confirmed</source>
        <translation>펌웨어 업데이트 확인됨</translation>
    </message>
    <message>
        <source>%1 is back, running the new firmware %2: its update went through after all.</source>
        <translation>%1이(가) 새 펌웨어 %2을(를) 실행한 상태로 돌아왔습니다. 결국 업데이트가 성공했습니다.</translation>
    </message>
</context>
<context>
    <name>ModTapPanel</name>
    <message>
        <source>Mod Tap</source>
        <translation>Mod Tap</translation>
    </message>
    <message>
        <source>You can switch between the modes via</source>
        <translation>모드를 전환하려면 키보드에서</translation>
    </message>
    <message>
        <source>the keyboard using %1 + %2 combination</source>
        <translation>%1 + %2 조합을 누르세요</translation>
    </message>
    <message>
        <source>Actions assigned to these keys will be</source>
        <translation>이 키에 지정한 동작은</translation>
    </message>
    <message>
        <source>affected by Mod Tap state.</source>
        <translation>Mod Tap 상태의 영향을 받습니다.</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>표준</translation>
    </message>
    <message>
        <source>Keys work as normal %1.</source>
        <translation>키가 일반 %1처럼 작동합니다.</translation>
    </message>
    <message>
        <source>Arrows</source>
        <translation>화살표</translation>
    </message>
    <message>
        <source>Keys work as arrow keys. Instead of %1 use %2 key.</source>
        <translation>키가 화살표 키로 작동합니다. %1 대신 %2 키를 사용하세요.</translation>
    </message>
    <message>
        <source>Short tap for arrows. Hold for %1.</source>
        <translation>짧게 누르면 화살표, 길게 누르면 %1.</translation>
    </message>
</context>
<context>
    <name>MousePerformancePanel</name>
    <message>
        <source>Performance</source>
        <translation>성능</translation>
    </message>
    <message>
        <source>Mouse DPI</source>
        <translation>마우스 DPI</translation>
    </message>
    <message>
        <source>DPI value varies between %1 and %2</source>
        <translation>DPI 값은 %1에서 %2 사이입니다</translation>
    </message>
    <message>
        <source>P%1</source>
        <translation>P%1</translation>
    </message>
    <message>
        <source>USB Polling Rate</source>
        <translation>USB 폴링 레이트</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>Debounce period</source>
        <translation>디바운스 시간</translation>
    </message>
    <message>
        <source>msec</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Horizontal Scrolling</source>
        <translation>가로 스크롤</translation>
    </message>
    <message>
        <source>When horizontal scrolling is on, hold the
Forward button to scroll horizontally.</source>
        <translation>가로 스크롤이 켜져 있으면
앞으로 버튼을 누른 채로 가로로 스크롤합니다.</translation>
    </message>
</context>
<context>
    <name>NewFirmwareDialog</name>
    <message>
        <source>Firmware Update</source>
        <translation>펌웨어 업데이트</translation>
    </message>
    <message>
        <source>A new firmware %1 is available.</source>
        <translation>새 펌웨어 %1이(가) 있습니다.</translation>
    </message>
    <message>
        <source>New version</source>
        <translation>새 버전</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>최신 상태</translation>
    </message>
    <message>
        <source>Don&apos;t show for this version</source>
        <translation>이 버전에 대해 다시 표시하지 않음</translation>
    </message>
    <message>
        <source>During the Firmware update the device will be inoperable. You can start the upgrade later from Device Settings.</source>
        <translation>펌웨어 업데이트 중에는 장치를 사용할 수 없습니다. 업데이트는 나중에 장치 설정에서 시작할 수도 있습니다.</translation>
    </message>
</context>
<context>
    <name>NewFirmwareFailedDialog</name>
    <message>
        <source>Complete Firmware update for your device</source>
        <translation>장치의 펌웨어 업데이트 완료</translation>
    </message>
    <message>
        <source>Failed to communicate with a FW server, please check your internet
connection and try again.</source>
        <translation>FW 서버와 통신하지 못했습니다. 인터넷 연결을 확인하고
다시 시도하세요.</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>다시 시도</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>NewSoftwareDialog</name>
    <message>
        <source>Up to date</source>
        <translation>최신 상태</translation>
    </message>
    <message>
        <source>New Update</source>
        <translation>새 업데이트</translation>
    </message>
    <message>
        <source>Oops...</source>
        <translation>이런...</translation>
    </message>
    <message>
        <source>No new updates found!</source>
        <translation>새 업데이트가 없습니다!</translation>
    </message>
    <message>
        <source>Software downloading...</source>
        <translation>소프트웨어 다운로드 중...</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>문제가 발생했습니다!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>No update server is configured.</source>
        <translation>업데이트 서버가 설정되어 있지 않습니다.</translation>
    </message>
    <message>
        <source>The update server did not answer.</source>
        <translation>업데이트 서버가 응답하지 않았습니다.</translation>
    </message>
    <message>
        <source>The update server reported an error.</source>
        <translation>업데이트 서버가 오류를 보고했습니다.</translation>
    </message>
    <message>
        <source>The update server could not be trusted.</source>
        <translation>업데이트 서버를 신뢰할 수 없습니다.</translation>
    </message>
    <message>
        <source>The update list is damaged.</source>
        <translation>업데이트 목록이 손상되었습니다.</translation>
    </message>
    <message>
        <source>The download is damaged.</source>
        <translation>다운로드한 파일이 손상되었습니다.</translation>
    </message>
    <message>
        <source>The installer could not be started.</source>
        <translation>설치 프로그램을 시작할 수 없습니다.</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>Checking for update...</source>
        <translation>업데이트 확인 중...</translation>
    </message>
</context>
<context>
    <name>PageAbout</name>
    <message>
        <source>Website:</source>
        <translation>웹사이트:</translation>
    </message>
    <message>
        <source>www.vorlan.com</source>
        <translation>www.vorlan.com</translation>
    </message>
    <message>
        <source>Version Number: v%1</source>
        <translation>버전 번호: v%1</translation>
    </message>
    <message>
        <source>Vorlan designs keyboards, mice and desk pads for people who care about their tools.</source>
        <translation>Vorlan은 도구를 소중히 여기는 사람들을 위해 키보드, 마우스, 데스크 패드를 디자인합니다.</translation>
    </message>
</context>
<context>
    <name>PageLanguage</name>
    <message>
        <source>English</source>
        <translation>영어</translation>
    </message>
    <message>
        <source>German</source>
        <translation>독일어</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>한국어</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>일본어</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>우크라이나어</translation>
    </message>
    <message>
        <source>Chinese (China)</source>
        <translation>중국어(중국)</translation>
    </message>
    <message>
        <source>Chinese (Taiwan)</source>
        <translation>중국어(대만)</translation>
    </message>
</context>
<context>
    <name>PageShortcuts</name>
    <message>
        <source>Shortcuts</source>
        <translation>단축키</translation>
    </message>
    <message>
        <source>Create shortcuts to switch between your profiles via the keyboard.</source>
        <translation>키보드로 프로필을 전환하는 단축키를 만드세요.</translation>
    </message>
    <message>
        <source>Profile Shortcuts</source>
        <translation>프로필 단축키</translation>
    </message>
    <message>
        <source>Press at least one modifier and one character key
on the keyboard to create a shortcut.</source>
        <translation>단축키를 만들려면 키보드에서 보조 키와 문자 키를
각각 하나 이상 누르세요.</translation>
    </message>
    <message>
        <source>Previous Profile</source>
        <translation>이전 프로필</translation>
    </message>
    <message>
        <source>Next Profile</source>
        <translation>다음 프로필</translation>
    </message>
    <message>
        <source>Please note, that the selected shortcuts will keep this function across all your software while Zelmar is running</source>
        <translation>선택한 단축키는 Zelmar가 실행되는 동안 모든 소프트웨어에서 이 기능으로 동작합니다</translation>
    </message>
    <message>
        <source>On Wayland, shortcuts work only in XWayland programs (most games).</source>
        <translation>Wayland에서는 단축키가 XWayland 프로그램(대부분의 게임)에서만 작동합니다.</translation>
    </message>
</context>
<context>
    <name>PageTheme</name>
    <message>
        <source>System</source>
        <translation>시스템</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>라이트</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>다크</translation>
    </message>
</context>
<context>
    <name>PageVersionUpdate</name>
    <message>
        <source>SW Version</source>
        <translation>SW 버전</translation>
    </message>
    <message>
        <source>Current version</source>
        <translation>현재 버전</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>복사됨</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>사용 가능한 업데이트</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>최신 상태</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>Checking for update...</source>
        <translation>업데이트 확인 중...</translation>
    </message>
    <message>
        <source>not checked yet</source>
        <translation>아직 확인 안 함</translation>
    </message>
</context>
<context>
    <name>PairingDevices</name>
    <message>
        <source>Please, keep this app open and devices connected.</source>
        <translation>앱을 열어 두고 장치를 연결된 상태로 유지하세요.</translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation>도움이 필요합니다!</translation>
    </message>
    <message>
        <source>Please unplug &amp; replug your VORLAN devices.
Please repeat the pairing process afterwards.</source>
        <translation>VORLAN 장치를 뽑았다가 다시 연결하세요.
그런 다음 페어링을 다시 진행하세요.</translation>
    </message>
    <message>
        <source>Pairing your devices</source>
        <translation>장치를 페어링하는 중</translation>
    </message>
</context>
<context>
    <name>PairingSection</name>
    <message>
        <source> (Switch the device to the WiFi mode)</source>
        <translation> (장치를 WiFi 모드로 전환하세요)</translation>
    </message>
    <message>
        <source>Your device is paired.</source>
        <translation>장치가 페어링되었습니다.</translation>
    </message>
    <message>
        <source>Your device is not paired.
Please plug in both the device and dongle 
to pair them.</source>
        <translation>장치가 페어링되지 않았습니다.
페어링하려면 장치와 동글을
모두 연결하세요.</translation>
    </message>
    <message>
        <source>Your device is not paired. In order to pair 
a device with a dongle, please make sure 
that only ONE keyboard is connected to the system.</source>
        <translation>장치가 페어링되지 않았습니다. 장치를
동글과 페어링하려면 키보드가 하나만
연결되어 있는지 확인하세요.</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>페어링</translation>
    </message>
</context>
<context>
    <name>PowerSavingSection</name>
    <message>
        <source>Power saving</source>
        <translation>절전</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>절전 모드</translation>
    </message>
    <message>
        <source>Sleep mode activates after short period of inactivity,
conserving power when the keyboard is not in use</source>
        <translation>잠시 사용하지 않으면 절전 모드가 켜져
키보드를 쓰지 않을 때 전력을 아낍니다</translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation>최대 절전</translation>
    </message>
    <message>
        <source>Hibernate turns off the keyboard until a key is
pressed, saving more power when you’re not using it</source>
        <translation>최대 절전은 키를 누를 때까지 키보드를 꺼서
사용하지 않을 때 전력을 더 많이 아낍니다</translation>
    </message>
    <message>
        <source>Low battery</source>
        <translation>배터리 부족</translation>
    </message>
    <message>
        <source>When the battery reaches the low level, the backlight
will remain active, but the mouse will flash red light every 10 minutes</source>
        <translation>배터리가 부족해지면 백라이트는 켜진 채로 유지되지만
마우스가 10분마다 빨간색으로 깜박입니다</translation>
    </message>
    <message>
        <source>Critical battery</source>
        <translation>배터리 위험</translation>
    </message>
    <message>
        <source>When the battery reaches the critical level, the backlight
will be disabled, and the mouse will flash red light every 10 seconds</source>
        <translation>배터리가 위험 수준에 이르면 백라이트가 꺼지고
마우스가 10초마다 빨간색으로 깜박입니다</translation>
    </message>
</context>
<context>
    <name>PresetName</name>
    <message>
        <source>Basic</source>
        <translation>기본</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>부드럽게</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>정밀</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>컨트롤</translation>
    </message>
</context>
<context>
    <name>ProfilesAppModel</name>
    <message>
        <source>Executable files</source>
        <translation>실행 파일</translation>
    </message>
</context>
<context>
    <name>ProfilesController</name>
    <message>
        <source>Profile</source>
        <translation>프로필</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>파일을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB, more than any export of profiles.</source>
        <translation>파일이 %1 MB보다 커서 어떤 프로필 내보내기보다도 큽니다.</translation>
    </message>
    <message>
        <source>The file is not an export of profiles, or it is damaged.</source>
        <translation>파일이 프로필 내보내기가 아니거나 손상되었습니다.</translation>
    </message>
    <message>
        <source>The file was changed after it was exported.</source>
        <translation>파일이 내보낸 후에 변경되었습니다.</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; links %2 programs, more than %3.</source>
        <translation>프로필 &quot;%1&quot;에 프로그램 %2개가 연결되어 있어 %3개를 넘습니다.</translation>
    </message>
    <message>
        <source>The file holds more than a profile keeps (%1: %2).</source>
        <translation>파일에 프로필이 보관하는 것보다 많은 내용이 있습니다 (%1: %2).</translation>
    </message>
    <message>
        <source>The file holds what no export of profiles holds (%1: %2).</source>
        <translation>파일에 어떤 프로필 내보내기에도 없는 내용이 있습니다 (%1: %2).</translation>
    </message>
    <message>
        <source>The file nests its settings deeper than the settings file can hold.</source>
        <translation>파일의 설정이 설정 파일이 담을 수 있는 것보다 깊게 중첩되어 있습니다.</translation>
    </message>
    <message>
        <source>With these profiles the settings file would grow past %1 MB.</source>
        <translation>이 프로필을 추가하면 설정 파일이 %1 MB를 넘게 됩니다.</translation>
    </message>
    <message>
        <source>Another file of profiles is being imported.</source>
        <translation>다른 프로필 파일을 가져오는 중입니다.</translation>
    </message>
</context>
<context>
    <name>ProfilesMenu</name>
    <message>
        <source>import</source>
        <translation>가져오기</translation>
    </message>
    <message>
        <source>export</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>Select file to import</source>
        <translation>가져올 파일 선택</translation>
    </message>
    <message>
        <source>Select file to export</source>
        <translation>내보낼 파일 선택</translation>
    </message>
    <message>
        <source>Please choose an image</source>
        <translation>이미지를 선택하세요</translation>
    </message>
    <message>
        <source>Please choose an app</source>
        <translation>앱을 선택하세요</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>이미지 파일</translation>
    </message>
    <message>
        <source>ZEL profile files</source>
        <translation>ZEL 프로필 파일</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>프로필</translation>
    </message>
    <message>
        <source>Import profiles</source>
        <translation>프로필 가져오기</translation>
    </message>
    <message>
        <source>Export profiles</source>
        <translation>프로필 내보내기</translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation>도움이 필요합니다!</translation>
    </message>
    <message>
        <source>Failed to %1 profiles. Please check the file and try again.</source>
        <translation>프로필 %1에 실패했습니다. 파일을 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>This picture cannot be opened</source>
        <translation>이 이미지를 열 수 없습니다</translation>
    </message>
</context>
<context>
    <name>SOCDHelpDialog</name>
    <message>
        <source>Vernil step description</source>
        <translation>Vernil Step 설명</translation>
    </message>
    <message>
        <source>Vernil step OFF</source>
        <translation>Vernil Step 끔</translation>
    </message>
    <message>
        <source>Vernil step ON</source>
        <translation>Vernil Step 켬</translation>
    </message>
    <message>
        <source>Standard gaming keyboards cancel out opposing inputs (like A + D), causing your
character to stop until one key is released. Vernil Step prioritizes your last input.
This allows you to change directions instantly without releasing the previous key,
ensuring fluid movement during combat.</source>
        <translation>일반 게이밍 키보드는 반대 방향 입력(A + D 등)을 서로 상쇄하므로
한 키를 뗄 때까지 캐릭터가 멈춥니다. Vernil Step은 마지막 입력을 우선합니다.
이전 키를 떼지 않고도 즉시 방향을 바꿀 수 있어
전투 중에도 부드럽게 움직일 수 있습니다.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>SOCDListModel</name>
    <message>
        <source>Later input priority</source>
        <translation>나중 입력 우선</translation>
    </message>
    <message>
        <source>Absolute priority</source>
        <translation>절대 우선</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>중립</translation>
    </message>
</context>
<context>
    <name>SOCDPanel</name>
    <message>
        <source>Vernil step</source>
        <translation>Vernil Step</translation>
    </message>
    <message>
        <source>By pressing %1 + %2, you can
activate/deactivate the feature</source>
        <translation>%1 + %2를 눌러
기능을 켜거나 끌 수 있습니다</translation>
    </message>
    <message>
        <source>Vernil step is turned off. </source>
        <translation>Vernil Step이 꺼져 있습니다. </translation>
    </message>
    <message>
        <source>Turn on the toggle above, or press %2 + %3 to get started.</source>
        <translation>위의 스위치를 켜거나 %2 + %3을 눌러 시작하세요.</translation>
    </message>
    <message>
        <source>Keys combinations (%1/%2)</source>
        <translation>키 조합(%1/%2)</translation>
    </message>
    <message>
        <source>Select a slot to reassign</source>
        <translation>다시 지정할 슬롯을 선택하세요</translation>
    </message>
    <message>
        <source>Priority key</source>
        <translation>우선 키</translation>
    </message>
    <message>
        <source>Later input priority</source>
        <translation>나중 입력 우선</translation>
    </message>
    <message>
        <source>Last pressed key has priority. On release, the previous key resumes.</source>
        <translation>마지막으로 누른 키가 우선합니다. 떼면 이전 키가 다시 작동합니다.</translation>
    </message>
    <message>
        <source>Absolute priority</source>
        <translation>절대 우선</translation>
    </message>
    <message>
        <source>If both keys are pressed, the selected key has priority.</source>
        <translation>두 키를 모두 누르면 선택한 키가 우선합니다.</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>중립</translation>
    </message>
    <message>
        <source>If both keys are pressed, neither activates.</source>
        <translation>두 키를 모두 누르면 어느 쪽도 작동하지 않습니다.</translation>
    </message>
    <message>
        <source>How it works</source>
        <translation>작동 방식</translation>
    </message>
</context>
<context>
    <name>SOCDReassignSlot</name>
    <message>
        <source>Click to reassign</source>
        <translation>클릭하여 다시 지정</translation>
    </message>
    <message>
        <source>Select a new key</source>
        <translation>새 키 선택</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>테마</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>단축키</translation>
    </message>
    <message>
        <source>SW Version</source>
        <translation>SW 버전</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
</context>
<context>
    <name>SettingsSetAside</name>
    <message>
        <source>To get your profiles back, import a file you exported them to with &quot;Import profiles&quot; in the profiles menu. To get every setting back, close the program and put a backup copy of the settings file in its place:</source>
        <translation>프로필을 되찾으려면 프로필 메뉴의 &quot;프로필 가져오기&quot;로 프로필을 내보낸 파일을 가져오세요. 모든 설정을 되찾으려면 프로그램을 닫고 설정 파일의 백업 사본을 다음 위치에 두세요:</translation>
    </message>
    <message>
        <source>To get it back, close the program and put a backup copy of the file in its place:</source>
        <translation>되찾으려면 프로그램을 닫고 파일의 백업 사본을 다음 위치에 두세요:</translation>
    </message>
    <message>
        <source>Your profiles could not be read: the settings file was changed outside the program. The program started with one new profile. The old profiles are kept unchanged under the key &quot;%1&quot; in:</source>
        <translation>프로필을 읽을 수 없습니다: 설정 파일이 프로그램 밖에서 변경되었습니다. 프로그램이 새 프로필 하나로 시작했습니다. 이전 프로필은 변경되지 않은 채 키 &quot;%1&quot; 아래에 보관되어 있습니다. 위치:</translation>
    </message>
    <message>
        <source>To get them back, import a file you exported them to with &quot;Import profiles&quot; in the profiles menu, or close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation>되찾으려면 프로필 메뉴의 &quot;프로필 가져오기&quot;로 프로필을 내보낸 파일을 가져오거나, 프로그램을 닫고 파일의 변경을 되돌린 뒤 보관된 값을 다시 키 &quot;%1&quot; 아래에 두세요.</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; could not be read: the settings file was changed outside the program. The program started with their defaults. The old value is kept unchanged under the key &quot;%2&quot; in:</source>
        <translation>설정 &quot;%1&quot;을(를) 읽을 수 없습니다: 설정 파일이 프로그램 밖에서 변경되었습니다. 프로그램이 기본값으로 시작했습니다. 이전 값은 변경되지 않은 채 키 &quot;%2&quot; 아래에 보관되어 있습니다. 위치:</translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation>되찾으려면 프로그램을 닫고 파일의 변경을 되돌린 뒤 보관된 값을 다시 키 &quot;%1&quot; 아래에 두세요.</translation>
    </message>
    <message>
        <source>Some settings could not be read</source>
        <translation>일부 설정을 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Some profiles could not be read (%1), so the program started without them: %2. All profiles as they were are kept unchanged under the key &quot;%3&quot; in:</source>
        <translation>일부 프로필을 읽을 수 없어(%1) 프로그램이 해당 프로필 없이 시작했습니다: %2. 모든 프로필은 원래 상태 그대로 키 &quot;%3&quot; 아래에 보관되어 있습니다. 위치:</translation>
    </message>
    <message>
        <source>Your profiles could not be read (%1). The program started with one new profile. The old profiles are kept unchanged under the key &quot;%2&quot; in:</source>
        <translation>프로필을 읽을 수 없습니다(%1). 프로그램이 새 프로필 하나로 시작했습니다. 이전 프로필은 변경되지 않은 채 키 &quot;%2&quot; 아래에 보관되어 있습니다. 위치:</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of device %2 in the profile &quot;%3&quot; could not be read (%4). The program uses their defaults. The old value is kept beside them in that profile, under the key &quot;%5&quot;, in:</source>
        <translation>프로필 &quot;%3&quot;에 있는 장치 %2의 설정 &quot;%1&quot;을(를) 읽을 수 없습니다(%4). 프로그램이 기본값을 사용합니다. 이전 값은 그 프로필 안에 키 &quot;%5&quot; 아래에 함께 보관되어 있습니다. 위치:</translation>
    </message>
    <message>
        <source>The file %1 could not be read%2 and could not be moved aside. The program started without what it holds, and does not write that file while it runs, so nothing in it is lost. The file is:</source>
        <translation>파일 %1을(를) 읽을 수 없습니다%2. 다른 곳으로 옮겨 둘 수도 없습니다. 프로그램은 그 내용 없이 시작했으며, 실행되는 동안 이 파일에 쓰지 않으므로 파일의 내용은 잃지 않습니다. 파일:</translation>
    </message>
    <message>
        <source>To use it again, close the program, make the file readable for you, or move it away to start anew, and start the program again.</source>
        <translation>다시 사용하려면 프로그램을 닫고, 파일을 읽을 수 있게 하거나 새로 시작하려면 파일을 다른 곳으로 옮긴 뒤 프로그램을 다시 시작하세요.</translation>
    </message>
    <message>
        <source>The settings file could not be read%1, so the program started with its default settings and one new profile. The file was kept unchanged as:</source>
        <translation>설정 파일을 읽을 수 없습니다%1. 그래서 프로그램이 기본 설정과 새 프로필 하나로 시작했습니다. 파일은 변경되지 않은 채 다음 이름으로 보관되어 있습니다:</translation>
    </message>
    <message>
        <source>The file %1 could not be read%2, so the program started without what it held. The file was kept unchanged as:</source>
        <translation>파일 %1을(를) 읽을 수 없습니다%2. 그래서 프로그램이 그 내용 없이 시작했습니다. 파일은 변경되지 않은 채 다음 이름으로 보관되어 있습니다:</translation>
    </message>
    <message>
        <source>Part of the settings file could not be read: &quot;%1&quot; does not hold what the program stores there. The program started without what it held. It is kept unchanged under the key &quot;%2&quot; in:</source>
        <translation>설정 파일의 일부를 읽을 수 없습니다: &quot;%1&quot;에 프로그램이 저장하는 내용이 들어 있지 않습니다. 프로그램이 그 내용 없이 시작했습니다. 그 내용은 변경되지 않은 채 키 &quot;%2&quot; 아래에 보관되어 있습니다. 위치:</translation>
    </message>
    <message>
        <source>The settings of the device %1 could not be read: the settings file was changed outside the program. The device starts with its defaults. They are kept unchanged under the key &quot;%2&quot; of &quot;devices&quot; in:</source>
        <translation>장치 %1의 설정을 읽을 수 없습니다: 설정 파일이 프로그램 밖에서 변경되었습니다. 장치는 기본값으로 시작합니다. 설정은 변경되지 않은 채 &quot;devices&quot;의 키 &quot;%2&quot; 아래에 보관되어 있습니다. 위치:</translation>
    </message>
    <message>
        <source>To get them back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation>되찾으려면 프로그램을 닫고 파일의 변경을 되돌린 뒤 보관된 값을 다시 키 &quot;%1&quot; 아래에 두세요.</translation>
    </message>
    <message>
        <source>The record of what the device %1 still had to be sent could not be read, so the program sends the device all of its settings again. The record is kept unchanged under the key &quot;%2&quot; of that device in:</source>
        <translation>장치 %1에 아직 보내야 했던 내용의 기록을 읽을 수 없어서, 프로그램이 장치에 모든 설정을 다시 보냅니다. 기록은 변경되지 않은 채 해당 장치의 키 &quot;%2&quot; 아래에 보관되어 있습니다. 위치:</translation>
    </message>
    <message>
        <source>Nothing needs to be done.</source>
        <translation>따로 하실 일은 없습니다.</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of the device %2 in the profile &quot;%3&quot; could not be read: the settings file was changed outside the program. The device took their defaults in that profile. The old value is kept unchanged beside them, under the key &quot;%4&quot;, in:</source>
        <translation>프로필 &quot;%3&quot;에 있는 장치 %2의 설정 &quot;%1&quot;을(를) 읽을 수 없습니다: 설정 파일이 프로그램 밖에서 변경되었습니다. 장치는 이 프로필에서 기본값을 사용했습니다. 이전 값은 변경되지 않은 채 그 옆의 키 &quot;%4&quot; 아래에 보관되어 있습니다. 위치:</translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot; of that device in that profile.</source>
        <translation>되찾으려면 프로그램을 닫고 파일의 변경을 되돌린 뒤 보관된 값을 다시 해당 프로필에 있는 해당 장치의 키 &quot;%1&quot; 아래에 두세요.</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of the device %2 could not be read: the settings file was changed outside the program. The device took their defaults. The old value is kept unchanged under the key &quot;%3&quot; of that device in:</source>
        <translation>장치 %2의 설정 &quot;%1&quot;을(를) 읽을 수 없습니다: 설정 파일이 프로그램 밖에서 변경되었습니다. 장치는 기본값을 사용했습니다. 이전 값은 변경되지 않은 채 해당 장치의 키 &quot;%3&quot; 아래에 보관되어 있습니다. 위치:</translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot; of that device.</source>
        <translation>되찾으려면 프로그램을 닫고 파일의 변경을 되돌린 뒤 보관된 값을 다시 해당 장치의 키 &quot;%1&quot; 아래에 두세요.</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
</context>
<context>
    <name>SideLightings_Evision</name>
    <message>
        <source>Side Lighting</source>
        <translation>측면 조명</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate</name>
    <message>
        <source>Update available</source>
        <translation>업데이트 가능</translation>
    </message>
    <message>
        <source>A new version of Software is available!</source>
        <translation>새 버전의 소프트웨어가 있습니다!</translation>
    </message>
    <message>
        <source>New version</source>
        <translation>새 버전</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>최신 상태</translation>
    </message>
    <message>
        <source>What’s New?</source>
        <translation>새로운 기능</translation>
    </message>
    <message>
        <source>Don&apos;t show for this version</source>
        <translation>이 버전에 대해 다시 표시하지 않음</translation>
    </message>
    <message>
        <source>The installer will be downloaded and the app will be closed during the installation.%1</source>
        <translation>설치 프로그램을 다운로드하며, 설치 중에는 앱이 종료됩니다.%1</translation>
    </message>
    <message>
        <source>&lt;br/&gt;You can do this later in &lt;span style=&quot;color:%1&quot;&gt;Settings &gt; Software version&lt;/span&gt;.</source>
        <translation>&lt;br/&gt;나중에 &lt;span style=&quot;color:%1&quot;&gt;설정 &gt; SW 버전&lt;/span&gt;에서 할 수도 있습니다.</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>지금 업데이트</translation>
    </message>
</context>
<context>
    <name>SoundPanel</name>
    <message>
        <source>Silk Tone</source>
        <translation>실크 톤</translation>
    </message>
    <message>
        <source>Step Echo</source>
        <translation>스텝 에코</translation>
    </message>
    <message>
        <source>Iron Clack</source>
        <translation>아이언 클랙</translation>
    </message>
    <message>
        <source>Lyre Click</source>
        <translation>리라 클릭</translation>
    </message>
    <message>
        <source>Horn Call</source>
        <translation>호른 콜</translation>
    </message>
    <message>
        <source>Pond Croak</source>
        <translation>연못 개구리</translation>
    </message>
    <message>
        <source>Toy Squeak</source>
        <translation>장난감 삑삑</translation>
    </message>
    <message>
        <source>Cheeky Pop</source>
        <translation>장난스러운 팝</translation>
    </message>
    <message>
        <source>Custom 1</source>
        <translation>사용자 지정 1</translation>
    </message>
    <message>
        <source>Custom 2</source>
        <translation>사용자 지정 2</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>사운드</translation>
    </message>
    <message>
        <source>Select predefined sound</source>
        <translation>기본 제공 사운드 선택</translation>
    </message>
    <message>
        <source>Upload your personal sound</source>
        <translation>나만의 사운드 업로드</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>업로드</translation>
    </message>
    <message>
        <source>Duration Limit Exceeded</source>
        <translation>길이 제한 초과</translation>
    </message>
    <message>
        <source>Unsupported File Format</source>
        <translation>지원되지 않는 파일 형식</translation>
    </message>
    <message>
        <source>The file you uploaded isn&apos;t supported. Please make sure your file is in .wav format and try again.</source>
        <translation>업로드한 파일은 지원되지 않습니다. .wav 형식의 파일인지 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Please choose a file</source>
        <translation>파일을 선택하세요</translation>
    </message>
    <message>
        <source>WAV file</source>
        <translation>WAV 파일</translation>
    </message>
    <message>
        <source>Key sounds are off. Turn on the switch above to choose or upload a sound.</source>
        <translation>키 사운드가 꺼져 있습니다. 사운드를 선택하거나 업로드하려면 위의 스위치를 켜세요.</translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation>오디오 파일</translation>
    </message>
    <message>
        <source>The audio file duration cannot exceed 0.46 seconds.</source>
        <translation>오디오 파일 길이는 0.46초를 넘을 수 없습니다.</translation>
    </message>
    <message>
        <source>The audio file you uploaded exceeds the maximum allowed duration of 0.46 seconds.</source>
        <translation>업로드한 오디오 파일이 허용된 최대 길이인 0.46초를 넘습니다.</translation>
    </message>
</context>
<context>
    <name>ZelAudioSyncDialog</name>
    <message>
        <source>Dancing Notes</source>
        <translation>춤추는 음표</translation>
    </message>
    <message>
        <source>Surging Sound Waves</source>
        <translation>일렁이는 음파</translation>
    </message>
    <message>
        <source>Angel Wings</source>
        <translation>천사의 날개</translation>
    </message>
    <message>
        <source>Blossoming Heart</source>
        <translation>피어나는 하트</translation>
    </message>
    <message>
        <source>Audio Sync Settings</source>
        <translation>오디오 동기화 설정</translation>
    </message>
    <message>
        <source>Works only when the application is running.</source>
        <translation>앱이 실행 중일 때만 작동합니다.</translation>
    </message>
    <message>
        <source>When audio is detected on your PC, the keyboard switches to a dynamic lighting animation, then returns to your selected lighting effect once sound stops.</source>
        <translation>PC에서 오디오가 감지되면 키보드가 역동적인 조명 애니메이션으로 바뀌고, 소리가 멈추면 선택한 조명 효과로 돌아갑니다.</translation>
    </message>
    <message>
        <source>Select style:</source>
        <translation>스타일 선택:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>ZelAudioSyncProblem</name>
    <message>
        <source>The music cannot be heard</source>
        <translation>음악을 들을 수 없습니다</translation>
    </message>
    <message>
        <source>No sound server is running (PulseAudio or PipeWire), so the sound of this computer cannot be listened to. Start one, then switch Audio Sync off and on again.</source>
        <translation>사운드 서버(PulseAudio 또는 PipeWire)가 실행 중이 아니어서 이 컴퓨터의 소리를 들을 수 없습니다. 사운드 서버를 시작한 다음 오디오 동기화를 껐다가 다시 켜세요.</translation>
    </message>
    <message>
        <source>The sound server has no output to listen to. Choose a sound output, then switch Audio Sync off and on again.</source>
        <translation>사운드 서버에 들을 수 있는 출력이 없습니다. 사운드 출력을 선택한 다음 오디오 동기화를 껐다가 다시 켜세요.</translation>
    </message>
    <message>
        <source>Listening to the sound of this computer failed. Switch Audio Sync off and on again to retry.</source>
        <translation>이 컴퓨터의 소리를 듣지 못했습니다. 다시 시도하려면 오디오 동기화를 껐다가 다시 켜세요.</translation>
    </message>
</context>
<context>
    <name>ZelColorPickerDialog</name>
    <message>
        <source>Color Picker</source>
        <translation>색상 선택기</translation>
    </message>
    <message>
        <source>Rainbow Colors</source>
        <translation>무지개 색상</translation>
    </message>
    <message>
        <source>Customized Color</source>
        <translation>사용자 지정 색상</translation>
    </message>
    <message>
        <source>Color Preview</source>
        <translation>색상 미리 보기</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Add to Favorite</source>
        <translation>즐겨찾기에 추가</translation>
    </message>
    <message>
        <source>Please choose a cell</source>
        <translation>칸을 선택하세요</translation>
    </message>
    <message>
        <source>Favorite Colors</source>
        <translation>즐겨찾는 색상</translation>
    </message>
    <message>
        <source>Import favorite colors</source>
        <translation>즐겨찾는 색상 가져오기</translation>
    </message>
    <message>
        <source>Export favorite colors</source>
        <translation>즐겨찾는 색상 내보내기</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Import warning!</source>
        <translation>가져오기 경고!</translation>
    </message>
    <message>
        <source>Please note that the imported colors will overwrite the existing ones. Do you want to proceed?</source>
        <translation>가져온 색상이 기존 색상을 덮어씁니다. 계속할까요?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation>도움이 필요합니다!</translation>
    </message>
    <message>
        <source>Failed to %1 favorite colors. Please check the file and try again.</source>
        <translation>즐겨찾는 색상 %1에 실패했습니다. 파일을 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Select file to export</source>
        <translation>내보낼 파일 선택</translation>
    </message>
    <message>
        <source>Select file to import</source>
        <translation>가져올 파일 선택</translation>
    </message>
    <message>
        <source>ZEL favorite colors files</source>
        <translation>ZEL 즐겨찾는 색상 파일</translation>
    </message>
    <message>
        <source>export</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>import</source>
        <translation>가져오기</translation>
    </message>
    <message>
        <source>Favorite colors exported</source>
        <translation>즐겨찾는 색상을 내보냈습니다</translation>
    </message>
    <message>
        <source>The favorite colors were written to &quot;%1&quot;.</source>
        <translation>즐겨찾는 색상을 &quot;%1&quot;에 저장했습니다.</translation>
    </message>
</context>
<context>
    <name>ZelCropDialog</name>
    <message>
        <source>Image settings</source>
        <translation>이미지 설정</translation>
    </message>
    <message>
        <source>Lock to display aspect ratio</source>
        <translation>디스플레이 비율 고정</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>적용</translation>
    </message>
    <message>
        <source>Use full image</source>
        <translation>전체 이미지 사용</translation>
    </message>
</context>
<context>
    <name>ZelDongleAttentionTag</name>
    <message>
        <source>Disconnected</source>
        <translation>연결 끊김</translation>
    </message>
</context>
<context>
    <name>ZelFwAttention</name>
    <message>
        <source>ATTENTION: Please make sure to select the correct device! Flashing your device with a wrong firmware can put it into a permanently unusable state.</source>
        <translation>주의: 반드시 올바른 장치를 선택하세요! 잘못된 펌웨어를 설치하면 장치를 영구적으로 사용할 수 없게 될 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>ZelImageButton</name>
    <message>
        <source>Select</source>
        <translation>선택</translation>
    </message>
</context>
<context>
    <name>ZelLinkedAppButton</name>
    <message>
        <source>The app was deleted or moved from its previous location.</source>
        <translation>앱이 삭제되었거나 이전 위치에서 이동되었습니다.</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>메시지</translation>
    </message>
    <message>
        <source>Do you want to unlink %1 from %2?</source>
        <translation>%1과(와) %2의 연결을 해제할까요?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
</context>
<context>
    <name>ZelMacroRecordingButton</name>
    <message>
        <source>Stop Recording</source>
        <translation>녹화 중지</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>녹화 시작</translation>
    </message>
</context>
<context>
    <name>ZelMain</name>
    <message>
        <source>The program is already running, but it does not answer. Close it from its tray icon or end it in your system&apos;s task manager, then start it again.</source>
        <translation>프로그램이 이미 실행 중이지만 응답하지 않습니다. 트레이 아이콘에서 프로그램을 닫거나 시스템의 작업 관리자에서 종료한 다음 다시 시작하십시오.</translation>
    </message>
</context>
<context>
    <name>ZelPopup</name>
    <message>
        <source>Ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>ZelProfileButton</name>
    <message>
        <source>Edit</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>복제</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>제거</translation>
    </message>
</context>
<context>
    <name>ZelProfileDialog</name>
    <message>
        <source>Failed to link the executable. The file doesn&apos;t contain a valid path to the installation folder.</source>
        <translation>실행 파일을 연결하지 못했습니다. 파일에 설치 폴더의 올바른 경로가 없습니다.</translation>
    </message>
    <message>
        <source>%1 is already connected to this profile.</source>
        <translation>%1은(는) 이미 이 프로필에 연결되어 있습니다.</translation>
    </message>
    <message>
        <source>(Copy)</source>
        <translation>(사본)</translation>
    </message>
    <message>
        <source>Add new profile</source>
        <translation>새 프로필 추가</translation>
    </message>
    <message>
        <source>Edit profile</source>
        <translation>프로필 편집</translation>
    </message>
    <message>
        <source>Duplicate profile</source>
        <translation>프로필 복제</translation>
    </message>
    <message>
        <source>Delete profile</source>
        <translation>프로필 삭제</translation>
    </message>
    <message>
        <source>The profile name cannot be empty!</source>
        <translation>프로필 이름은 비워 둘 수 없습니다!</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the profile %1?</source>
        <translation>프로필 %1을(를) 삭제할까요?</translation>
    </message>
    <message>
        <source>This action cannot be undone.</source>
        <translation>이 작업은 되돌릴 수 없습니다.</translation>
    </message>
    <message>
        <source>Linked Applications</source>
        <translation>연결된 앱</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>메시지</translation>
    </message>
    <message>
        <source>There are unsaved changes. Do you want to quit and discard them?</source>
        <translation>저장하지 않은 변경 사항이 있습니다. 변경 사항을 버리고 종료할까요?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already connected to profile %2 Do you want to assign it to this profile instead?</source>
        <translation>‘%1’은(는) 이미 프로필 %2에 연결되어 있습니다. 대신 이 프로필에 지정할까요?</translation>
    </message>
    <message>
        <source>On Wayland, only XWayland programs (most games) switch profiles.</source>
        <translation>Wayland에서는 XWayland 프로그램(대부분의 게임)만 프로필을 전환합니다.</translation>
    </message>
</context>
<context>
    <name>ZelShortcutInput</name>
    <message>
        <source>e.g. %1 + %2</source>
        <translation>예: %1 + %2</translation>
    </message>
    <message>
        <source>Invalid key combination</source>
        <translation>잘못된 키 조합</translation>
    </message>
</context>
<context>
    <name>ZelSliderBox</name>
    <message>
        <source>0 %</source>
        <translation>0 %</translation>
    </message>
    <message>
        <source>100 %</source>
        <translation>100 %</translation>
    </message>
</context>
<context>
    <name>ZelTextArea</name>
    <message>
        <source>Please enter text (max 1000 characters)</source>
        <translation>텍스트를 입력하세요(최대 1000자)</translation>
    </message>
</context>
</TS>
