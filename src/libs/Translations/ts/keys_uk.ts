<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk" sourcelanguage="en">
<context>
    <name>TranslationKeys</name>
    <message>
        <source>0 Pad</source>
        <translation>Цифровий блок 0</translation>
    </message>
    <message>
        <source>1 Pad</source>
        <translation>Цифровий блок 1</translation>
    </message>
    <message>
        <source>2 Pad</source>
        <translation>Цифровий блок 2</translation>
    </message>
    <message>
        <source>3 Pad</source>
        <translation>Цифровий блок 3</translation>
    </message>
    <message>
        <source>4 Pad</source>
        <translation>Цифровий блок 4</translation>
    </message>
    <message>
        <source>5 Pad</source>
        <translation>Цифровий блок 5</translation>
    </message>
    <message>
        <source>6 Pad</source>
        <translation>Цифровий блок 6</translation>
    </message>
    <message>
        <source>7 Pad</source>
        <translation>Цифровий блок 7</translation>
    </message>
    <message>
        <source>8 Pad</source>
        <translation>Цифровий блок 8</translation>
    </message>
    <message>
        <source>9 Pad</source>
        <translation>Цифровий блок 9</translation>
    </message>
    <message>
        <source>Apostrophe</source>
        <translation>Апостроф</translation>
    </message>
    <message>
        <source>Asterisk Pad</source>
        <translation>Цифровий блок *</translation>
    </message>
    <message>
        <source>Back Button</source>
        <translation>Кнопка «Назад»</translation>
    </message>
    <message>
        <source>Backslash</source>
        <translation>Зворотна скісна риска</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Стирання назад</translation>
    </message>
    <message>
        <source>BracketLeft</source>
        <translation>Ліва квадратна дужка</translation>
    </message>
    <message>
        <source>BracketRight</source>
        <translation>Права квадратна дужка</translation>
    </message>
    <message>
        <source>Browser Back</source>
        <translation>Браузер: назад</translation>
    </message>
    <message>
        <source>Browser Favorite</source>
        <translation>Браузер: обране</translation>
    </message>
    <message>
        <source>Browser Forward</source>
        <translation>Браузер: вперед</translation>
    </message>
    <message>
        <source>Browser Home</source>
        <translation>Браузер: домашня сторінка</translation>
    </message>
    <message>
        <source>Browser Refresh</source>
        <translation>Браузер: оновити</translation>
    </message>
    <message>
        <source>Browser Search</source>
        <translation>Браузер: пошук</translation>
    </message>
    <message>
        <source>Browser Stop</source>
        <translation>Браузер: зупинити</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Калькулятор</translation>
    </message>
    <message>
        <source>CapsLock</source>
        <translation>Фіксація великих літер</translation>
    </message>
    <message>
        <source>Caret</source>
        <translation>Циркумфлекс</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Кома</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Перетворення</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Delete Pad</source>
        <translation>Цифровий блок Del</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Стрілка вниз</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Кінець</translation>
    </message>
    <message>
        <source>Enter Pad</source>
        <translation>Цифровий блок Enter</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>Дорівнює</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Вихід</translation>
    </message>
    <message>
        <source>ExtraButton4</source>
        <translation>Додаткова кнопка 4</translation>
    </message>
    <message>
        <source>ExtraButton5</source>
        <translation>Додаткова кнопка 5</translation>
    </message>
    <message>
        <source>Fn</source>
        <translation>Fn</translation>
    </message>
    <message>
        <source>Forward Button</source>
        <translation>Кнопка «Вперед»</translation>
    </message>
    <message>
        <source>Hashtag</source>
        <translation>Решітка</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Початок</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Вставка</translation>
    </message>
    <message>
        <source>Kana</source>
        <translation>Кана</translation>
    </message>
    <message>
        <source>Knob Left</source>
        <translation>Регулятор ліворуч</translation>
    </message>
    <message>
        <source>Knob Long Press</source>
        <translation>Довге натискання регулятора</translation>
    </message>
    <message>
        <source>Knob Press</source>
        <translation>Натискання регулятора</translation>
    </message>
    <message>
        <source>Knob Right</source>
        <translation>Регулятор праворуч</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Стрілка вліво</translation>
    </message>
    <message>
        <source>Left Button</source>
        <translation>Ліва кнопка</translation>
    </message>
    <message>
        <source>LeftAlt</source>
        <translation>Лівий Alt</translation>
    </message>
    <message>
        <source>LeftCtrl</source>
        <translation>Лівий Ctrl</translation>
    </message>
    <message>
        <source>LeftShift</source>
        <translation>Лівий Shift</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Пошта</translation>
    </message>
    <message>
        <source>Media Player</source>
        <translation>Медіапрогравач</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>Middle Button</source>
        <translation>Середня кнопка</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>Мінус</translation>
    </message>
    <message>
        <source>Minus Pad</source>
        <translation>Цифровий блок -</translation>
    </message>
    <message>
        <source>Mode Switch</source>
        <translation>Половинна/повна ширина</translation>
    </message>
    <message>
        <source>MouseProfileButton</source>
        <translation>Кнопка профілю</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Вимкнути звук</translation>
    </message>
    <message>
        <source>My PC</source>
        <translation>Мій ПК</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Наступна доріжка</translation>
    </message>
    <message>
        <source>No Button</source>
        <translation>Без кнопки</translation>
    </message>
    <message>
        <source>No Conversion</source>
        <translation>Без перетворення</translation>
    </message>
    <message>
        <source>NumLock</source>
        <translation>Фіксація цифр</translation>
    </message>
    <message>
        <source>PageDown</source>
        <translation>Сторінка вниз</translation>
    </message>
    <message>
        <source>PageUp</source>
        <translation>Сторінка вгору</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Крапка</translation>
    </message>
    <message>
        <source>PlayPause</source>
        <translation>Відтворення/пауза</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>Плюс</translation>
    </message>
    <message>
        <source>Plus Pad</source>
        <translation>Цифровий блок +</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Попередня доріжка</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Знімок екрана</translation>
    </message>
    <message>
        <source>QuoteLeft</source>
        <translation>Гравіс</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Введення</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Стрілка вправо</translation>
    </message>
    <message>
        <source>Right Button</source>
        <translation>Права кнопка</translation>
    </message>
    <message>
        <source>RightAlt</source>
        <translation>Правий Alt</translation>
    </message>
    <message>
        <source>RightCtrl</source>
        <translation>Правий Ctrl</translation>
    </message>
    <message>
        <source>RightGui</source>
        <translation>Правий Win</translation>
    </message>
    <message>
        <source>RightShift</source>
        <translation>Правий Shift</translation>
    </message>
    <message>
        <source>ScrollLock</source>
        <translation>Фіксація прокручування</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Крапка з комою</translation>
    </message>
    <message>
        <source>SharpS</source>
        <translation>ß</translation>
    </message>
    <message>
        <source>Slash</source>
        <translation>Скісна риска</translation>
    </message>
    <message>
        <source>Slash Pad</source>
        <translation>Цифровий блок /</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Пробіл</translation>
    </message>
    <message>
        <source>Stop Playing</source>
        <translation>Зупинити відтворення</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Табуляція</translation>
    </message>
    <message>
        <source>Task Button</source>
        <translation>Кнопка завдань</translation>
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
        <translation>Невідома</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Стрілка вгору</translation>
    </message>
    <message>
        <source>Vertical Line</source>
        <translation>Вертикальна риска</translation>
    </message>
    <message>
        <source>Volume Decrease</source>
        <translation>Тихіше</translation>
    </message>
    <message>
        <source>Volume Increase</source>
        <translation>Гучніше</translation>
    </message>
    <message>
        <source>Vorlan</source>
        <translation>Vorlan</translation>
    </message>
    <message>
        <source>Wheel Left</source>
        <translation>Коліщатко вліво</translation>
    </message>
    <message>
        <source>Wheel Right</source>
        <translation>Коліщатко вправо</translation>
    </message>
    <message>
        <source>Win</source>
        <translation>Лівий Win</translation>
    </message>
</context>
</TS>
