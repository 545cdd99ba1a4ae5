<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk" sourcelanguage="en">
<context>
    <name>ActionsContent</name>
    <message>
        <source>Create</source>
        <translation>Створити</translation>
    </message>
</context>
<context>
    <name>ActionsDefaultContent</name>
    <message>
        <source>Create a new User Key</source>
        <translation>Створити нову користувацьку клавішу</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Створити</translation>
    </message>
</context>
<context>
    <name>ActionsEditor</name>
    <message>
        <source>Map</source>
        <translation>Заміна</translation>
    </message>
    <message>
        <source>Macro</source>
        <translation>Макрос</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Funcs</source>
        <translation>Функції</translation>
    </message>
    <message>
        <source>Left Key</source>
        <translation>Ліва кнопка</translation>
    </message>
    <message>
        <source>Middle Key</source>
        <translation>Середня кнопка</translation>
    </message>
    <message>
        <source>Right Key</source>
        <translation>Права кнопка</translation>
    </message>
    <message>
        <source>Key 5 (Forward)</source>
        <translation>Кнопка 5 (вперед)</translation>
    </message>
    <message>
        <source>Key 4 (Back)</source>
        <translation>Кнопка 4 (назад)</translation>
    </message>
    <message>
        <source>Profile Key</source>
        <translation>Кнопка профілю</translation>
    </message>
    <message>
        <source>DPI Key</source>
        <translation>Кнопка DPI</translation>
    </message>
    <message>
        <source>You&apos;ve run out of space on your device. To continue, please delete some Actions or Macros.</source>
        <translation>На пристрої закінчилося місце. Щоб продовжити, видаліть кілька дій або макросів.</translation>
    </message>
    <message>
        <source>Please define one of the available keys</source>
        <translation>Вкажіть одну з доступних клавіш</translation>
    </message>
    <message>
        <source>Keyboard key</source>
        <translation>Клавіша клавіатури</translation>
    </message>
    <message>
        <source>Mouse button</source>
        <translation>Кнопка миші</translation>
    </message>
    <message>
        <source>Unreleased buttons detected, this may
cause infinite key presses</source>
        <translation>Виявлено невідпущені кнопки, це може
спричинити нескінченні натискання</translation>
    </message>
    <message>
        <source>Recording Settings</source>
        <translation>Налаштування запису</translation>
    </message>
    <message>
        <source>Fixed Time</source>
        <translation>Фіксований час</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>Mouse Basic Keys</source>
        <translation>Основні кнопки миші</translation>
    </message>
    <message>
        <source>On Wayland, text goes only into XWayland programs (most games).</source>
        <translation>У Wayland текст вводиться лише в програми XWayland (більшість ігор).</translation>
    </message>
    <message>
        <source>Every key you press goes into the macro until you click &quot;%1&quot;.</source>
        <translation>Кожна натиснута клавіша потрапляє до макросу, доки ви не клацнете «%1».</translation>
    </message>
</context>
<context>
    <name>ActionsPanel</name>
    <message>
        <source>User Keys</source>
        <translation>Користувацькі клавіші</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>The firmware version of your device is not supported.</source>
        <translation>Версія прошивки вашого пристрою не підтримується.</translation>
    </message>
    <message>
        <source>
You can update it via the Device Settings.</source>
        <translation>
Оновити її можна в налаштуваннях пристрою.</translation>
    </message>
</context>
<context>
    <name>DeviceDisplayPanel</name>
    <message>
        <source>Image formats: JPG, JPEG, PNG, BMP</source>
        <translation>Формати зображень: JPG, JPEG, PNG, BMP</translation>
    </message>
    <message>
        <source>Please choose an image</source>
        <translation>Виберіть зображення</translation>
    </message>
    <message>
        <source>or animation</source>
        <translation>або анімацію</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>Файли зображень</translation>
    </message>
    <message>
        <source>Main screen</source>
        <translation>Головний екран</translation>
    </message>
    <message>
        <source>Boot</source>
        <translation>Завантаження</translation>
    </message>
    <message>
        <source>This function is applied regardless of profiles</source>
        <translation>Ця функція діє незалежно від профілю</translation>
    </message>
    <message>
        <source>Default animation.</source>
        <translation>Типова анімація.</translation>
    </message>
    <message>
        <source>Default image. Status icons will
be shown only when it is set.</source>
        <translation>Типове зображення. Значки стану
показуються, лише коли вибрано його.</translation>
    </message>
    <message>
        <source>Opening the picture...</source>
        <translation>Відкриття зображення...</translation>
    </message>
    <message>
        <source>This picture cannot be opened</source>
        <translation>Це зображення неможливо відкрити</translation>
    </message>
</context>
<context>
    <name>DeviceInfoText</name>
    <message>
        <source>The dongle provides wireless connectivity but cannot be configured.
Use the USB cable for device customization.</source>
        <translation>Донгл забезпечує бездротове з’єднання, але не налаштовується.
Щоб налаштувати пристрій, під’єднайте його кабелем USB.</translation>
    </message>
    <message>
        <source>A new firmware for %1 is available. You can update it via the “Device Settings”.</source>
        <translation>Доступна нова прошивка для %1. Оновити її можна в «Налаштуваннях пристрою».</translation>
    </message>
    <message>
        <source>Please connect the %1
via USB cable to configure it.</source>
        <translation>Під’єднайте %1
кабелем USB, щоб налаштувати його.</translation>
    </message>
</context>
<context>
    <name>DeviceNotDetected</name>
    <message>
        <source>No Vorlan device detected</source>
        <translation>Пристрій Vorlan не виявлено</translation>
    </message>
    <message>
        <source>Please make sure that the application supports your device, then check</source>
        <translation>Переконайтеся, що програма підтримує ваш пристрій, потім перевірте</translation>
    </message>
    <message>
        <source>the USB connection between the device and computer and ensure that</source>
        <translation>USB-з’єднання між пристроєм і комп’ютером та переконайтеся, що</translation>
    </message>
    <message>
        <source>it is firmly attached to the USB port.</source>
        <translation>кабель щільно вставлено в USB-порт.</translation>
    </message>
    <message>
        <source>Supported devices:</source>
        <translation>Підтримувані пристрої:</translation>
    </message>
    <message>
        <source>www.vorlan.com</source>
        <translation>www.vorlan.com</translation>
    </message>
    <message>
        <source>A Vorlan device was found, but you may not open it</source>
        <translation>Знайдено пристрій Vorlan, але ви не маєте права його відкрити</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Скопійовано</translation>
    </message>
    <message>
        <source>Its USB connection belongs to another user: the udev rules that give it to you are not installed or not applied yet. Install them with these two commands in a terminal; the device then appears by itself.</source>
        <translation>Його USB-з&apos;єднання належить іншому користувачеві: правила udev, які надають його вам, не встановлено або ще не застосовано. Встановіть їх цими двома командами в терміналі; після цього пристрій з&apos;явиться сам.</translation>
    </message>
    <message>
        <source>Its USB connection belongs to another user: the udev rules that give it to you are not installed or not applied yet. Install them with these two commands in a terminal, in the folder of the program&apos;s source code; the device then appears by itself.</source>
        <translation>Його USB-з&apos;єднання належить іншому користувачеві: правила udev, які надають його вам, не встановлено або ще не застосовано. Встановіть їх цими двома командами в терміналі, у теці вихідного коду програми; після цього пристрій з&apos;явиться сам.</translation>
    </message>
</context>
<context>
    <name>DevicePanel</name>
    <message>
        <source>The battery is low, your lightings are turned off!
To see lightings on your device connect it with USB</source>
        <translation>Низький заряд акумулятора, підсвічування вимкнено!
Щоб побачити підсвічування, під’єднайте пристрій через USB</translation>
    </message>
    <message>
        <source>KB Settings</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>Hardware Profiles</source>
        <translation>Апаратні профілі</translation>
    </message>
    <message>
        <source>Press %1 + %2 to switch between HW profiles.</source>
        <translation>Натисніть %1 + %2, щоб перемикати апаратні профілі.</translation>
    </message>
    <message>
        <source>Win mode</source>
        <translation>Режим Win</translation>
    </message>
    <message>
        <source>Mac mode</source>
        <translation>Режим Mac</translation>
    </message>
    <message>
        <source>Haptic presets</source>
        <translation>Набори тактильного відгуку</translation>
    </message>
    <message>
        <source>Ban/Kick warning</source>
        <translation>Попередження про бан/кік</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Попередження</translation>
    </message>
    <message>
        <source>Some games forbid Vernil Step. Turn it off to prevent being kicked or banned.</source>
        <translation>Деякі ігри забороняють Vernil Step. Вимкніть його, щоб вас не вигнали й не забанили.</translation>
    </message>
    <message>
        <source>Actions assigned to %1 will work only in &quot;Standard&quot; Mod Tap mode.</source>
        <translation>Дії, призначені на %1, працюватимуть лише в режимі Mod Tap «Стандартний».</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Гучність</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Яскравість</translation>
    </message>
    <message>
        <source>Connect the dongle or switch the device to the USB mode.</source>
        <translation>Під’єднайте донгл або перемкніть пристрій у режим USB.</translation>
    </message>
    <message>
        <source>Hold Ctrl or Alt to unselect 
the lighting effect</source>
        <translation>Утримуйте Ctrl або Alt, щоб зняти
вибір ефекту підсвічування</translation>
    </message>
    <message>
        <source>The device does not answer as it should</source>
        <translation>Пристрій відповідає не так, як має</translation>
    </message>
    <message>
        <source>It takes no changes: the program keeps writing them, less often as time goes on.</source>
        <translation>Він не приймає змін: програма й далі їх записує, з часом дедалі рідше.</translation>
    </message>
    <message>
        <source>Changes made on the device itself cannot be followed: its answers do not agree.</source>
        <translation>Зміни, зроблені на самому пристрої, не вдається відстежити: його відповіді не збігаються.</translation>
    </message>
</context>
<context>
    <name>DeviceSettings</name>
    <message>
        <source>Device Settings</source>
        <translation>Налаштування пристрою</translation>
    </message>
</context>
<context>
    <name>DeviceSleepMode_Brask</name>
    <message>
        <source>min</source>
        <translation>хв</translation>
    </message>
</context>
<context>
    <name>DeviceView</name>
    <message>
        <source>Win default</source>
        <translation>Win типово</translation>
    </message>
    <message>
        <source>Win FN</source>
        <translation>Win Fn</translation>
    </message>
    <message>
        <source>Mac default</source>
        <translation>Mac типово</translation>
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
        <translation>Додаткове підсвічування</translation>
    </message>
    <message>
        <source>Dongle Color</source>
        <translation>Колір донгла</translation>
    </message>
    <message>
        <source>Vorlan Logo Color</source>
        <translation>Колір логотипа Vorlan</translation>
    </message>
</context>
<context>
    <name>FirmwareDevice</name>
    <message>
        <source>Unspecified</source>
        <translation>Невідомо</translation>
    </message>
    <message>
        <source>Prepare for update</source>
        <translation>Підготувати оновлення</translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation>Оновити прошивку</translation>
    </message>
</context>
<context>
    <name>FirmwareHelpPopup</name>
    <message>
        <source>Your help is needed!</source>
        <translation>Потрібна ваша допомога!</translation>
    </message>
    <message>
        <source>Please unplug &amp; replug your VORLAN device.
Please repeat the firmware update process afterwards.</source>
        <translation>Від’єднайте пристрій VORLAN і під’єднайте його знову.
Потім повторіть оновлення прошивки.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Гаразд</translation>
    </message>
    <message>
        <source>The firmware image itself is the cause: repeating the update with the same image will fail the same way. Please wait for a corrected firmware before you repeat it.</source>
        <translation>Причина — сам образ прошивки: повторне оновлення з тим самим образом так само завершиться невдачею. Зачекайте на виправлену прошивку, перш ніж повторювати.</translation>
    </message>
</context>
<context>
    <name>FirmwareModelChoice</name>
    <message>
        <source>Select your model</source>
        <translation>Виберіть свою модель</translation>
    </message>
</context>
<context>
    <name>FirmwareSection</name>
    <message>
        <source>FW Version</source>
        <translation>Версія прошивки</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Unspecified</source>
        <translation>Невідомо</translation>
    </message>
    <message>
        <source>FW version status</source>
        <translation>Стан версії прошивки</translation>
    </message>
    <message>
        <source>Update required</source>
        <translation>Потрібне оновлення</translation>
    </message>
    <message>
        <source>Not supported</source>
        <translation>Не підтримується</translation>
    </message>
    <message>
        <source>Current version</source>
        <translation>Поточна версія</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Скопійовано</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Доступне оновлення</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>актуальна</translation>
    </message>
    <message>
        <source>Force update</source>
        <translation>Примусове оновлення</translation>
    </message>
    <message>
        <source>Please, confirm the model you work with:</source>
        <translation>Підтвердьте модель, з якою ви працюєте:</translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation>Оновити прошивку</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware update</source>
        <translation>Оновлення прошивки</translation>
    </message>
    <message>
        <source>Available FW version</source>
        <translation>Доступна версія прошивки</translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation>Оновити прошивку</translation>
    </message>
    <message>
        <source>Please don&apos;t interrupt the update. Keep this app open and device 
connected.</source>
        <translation>Не переривайте оновлення. Не закривайте програму й не від’єднуйте
пристрій.</translation>
    </message>
</context>
<context>
    <name>HapticsHelpDialog</name>
    <message>
        <source>Distance</source>
        <translation>Відстань</translation>
    </message>
    <message>
        <source>Force</source>
        <translation>Сила</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Тривалість</translation>
    </message>
    <message>
        <source>Haptic pattern</source>
        <translation>Шаблон відгуку</translation>
    </message>
    <message>
        <source>Tick Shape</source>
        <translation>Форма клацання</translation>
    </message>
    <message>
        <source>Defines the shape of the tactile &quot;bump&quot; you feel with each tick of the wheel.</source>
        <translation>Визначає форму тактильного «поштовху» при кожному клацанні коліщатка.</translation>
    </message>
    <message>
        <source>Tick Distance</source>
        <translation>Відстань клацань</translation>
    </message>
    <message>
        <source>Sets how often you feel a tick as you scroll — smaller values mean more frequent bumps.</source>
        <translation>Визначає, як часто відчувається клацання під час прокручування: менші значення — частіші поштовхи.</translation>
    </message>
    <message>
        <source>Tick Force</source>
        <translation>Сила клацання</translation>
    </message>
    <message>
        <source>Controls how strong each haptic tick feels — from subtle to intense feedback.</source>
        <translation>Визначає, наскільки сильним є кожне клацання — від ледь помітного до інтенсивного.</translation>
    </message>
    <message>
        <source>Tick Length</source>
        <translation>Тривалість клацання</translation>
    </message>
    <message>
        <source>Controls duration of each haptic pulse. Affects how long each feedback event lasts.</source>
        <translation>Визначає тривалість кожного тактильного імпульсу, тобто скільки триває кожен відгук.</translation>
    </message>
    <message>
        <source>Speed compensation</source>
        <translation>Компенсація швидкості</translation>
    </message>
    <message>
        <source>Increase or decrease scroll resistance when the wheel is turned faster.</source>
        <translation>Збільшує або зменшує опір прокручування, коли коліщатко обертається швидше.</translation>
    </message>
    <message>
        <source>Freewheel thresh</source>
        <translation>Поріг вільного ходу</translation>
    </message>
    <message>
        <source>Speed threshold at which the wheel should begin to “freewheel.</source>
        <translation>Швидкість, з якої коліщатко переходить у «вільний хід».</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
</context>
<context>
    <name>HapticsPanel</name>
    <message>
        <source>Preset name</source>
        <translation>Назва набору</translation>
    </message>
    <message>
        <source>The preset name cannot be empty!</source>
        <translation>Назва набору не може бути порожньою!</translation>
    </message>
    <message>
        <source>Tick shape</source>
        <translation>Форма клацання</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Округла</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>Різка</translation>
    </message>
    <message>
        <source>Tick parameters</source>
        <translation>Параметри клацання</translation>
    </message>
    <message>
        <source>Tick Distance</source>
        <translation>Відстань клацань</translation>
    </message>
    <message>
        <source>Tick Force</source>
        <translation>Сила клацання</translation>
    </message>
    <message>
        <source>Tick Length</source>
        <translation>Тривалість клацання</translation>
    </message>
    <message>
        <source>Speed Compensation</source>
        <translation>Компенсація швидкості</translation>
    </message>
    <message>
        <source>Freewheeling</source>
        <translation>Вільний хід</translation>
    </message>
    <message>
        <source>Freewheeling Threshold</source>
        <translation>Поріг вільного ходу</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Довідка</translation>
    </message>
    <message>
        <source>Reset preset</source>
        <translation>Скинути набір</translation>
    </message>
    <message>
        <source>Selected preset settings will be reset to defaults</source>
        <translation>Налаштування вибраного набору буде скинуто до типових</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Скинути</translation>
    </message>
</context>
<context>
    <name>HapticsView</name>
    <message>
        <source>Round haptic pulses with smooth transitions</source>
        <translation>Округлі тактильні імпульси з плавними переходами</translation>
    </message>
    <message>
        <source>Sharp haptic pulses with distinct boundaries</source>
        <translation>Різкі тактильні імпульси з чіткими межами</translation>
    </message>
</context>
<context>
    <name>IActionConfiguration</name>
    <message>
        <source>Action</source>
        <translation>Дія</translation>
    </message>
</context>
<context>
    <name>IDeviceSleepMode</name>
    <message>
        <source>sec</source>
        <translation>с</translation>
    </message>
    <message>
        <source>min</source>
        <translation>хв</translation>
    </message>
</context>
<context>
    <name>ILightings</name>
    <message>
        <source>Lighting</source>
        <translation>Підсвічування</translation>
    </message>
</context>
<context>
    <name>InoperableDevice</name>
    <message>
        <source>Complete Firmware update for your device</source>
        <translation>Завершити оновлення прошивки пристрою</translation>
    </message>
    <message>
        <source>Update the firmware for your device</source>
        <translation>Оновити прошивку пристрою</translation>
    </message>
    <message>
        <source>Device rebooted to bootloader mode. Continue FW update?</source>
        <translation>Пристрій перезапустився в режимі завантажувача. Продовжити оновлення прошивки?</translation>
    </message>
    <message>
        <source>To upgrade you need to connect both, dongle and device via cable.
</source>
        <translation>Для оновлення потрібно під’єднати кабелем і донгл, і пристрій.
</translation>
    </message>
    <message>
        <source>FW version of your device is not supported.
%1The device will not respond to button presses in bootloader mode.
Do you want to update to the latest version?</source>
        <translation>Версія прошивки вашого пристрою не підтримується.
%1У режимі завантажувача пристрій не реагує на натискання кнопок.
Оновити до найновішої версії?</translation>
    </message>
    <message>
        <source>FW version of your device is not supported.
%1Do you want to update to the latest version?</source>
        <translation>Версія прошивки вашого пристрою не підтримується.
%1Оновити до найновішої версії?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Так</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Ні</translation>
    </message>
</context>
<context>
    <name>IsolatedDecoder</name>
    <message>
        <source>Pictures from files, imports and saved settings cannot be opened on this system: it refuses the safeguard that keeps the picture reader away from your files (%1).</source>
        <translation>Зображення з файлів, імпорту та збережених налаштувань не можна відкрити в цій системі: вона відхиляє захист, який не допускає засіб читання зображень до ваших файлів (%1).</translation>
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
        <translation>Меню</translation>
    </message>
    <message>
        <source>Alt + Esc</source>
        <translation>Alt + Esc</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Продуктивність</translation>
    </message>
    <message>
        <source>USB Polling Rate (Dongle)</source>
        <translation>Частота опитування USB (донгл)</translation>
    </message>
    <message>
        <source>USB Polling Rate (Wired)</source>
        <translation>Частота опитування USB (кабель)</translation>
    </message>
    <message>
        <source>System shortcut key lock</source>
        <translation>Блокування комбінацій</translation>
    </message>
    <message>
        <source>After enabling, the selected system</source>
        <translation>Після ввімкнення вибрані системні</translation>
    </message>
    <message>
        <source>shortcut keys will be disabled to avoid</source>
        <translation>комбінації клавіш буде вимкнено, щоб</translation>
    </message>
    <message>
        <source>accidental out during games or</source>
        <translation>випадково не вийти з гри</translation>
    </message>
    <message>
        <source>operations.</source>
        <translation>чи програми.</translation>
    </message>
</context>
<context>
    <name>LightingPanel</name>
    <message>
        <source>Blinking</source>
        <translation>Блимання</translation>
    </message>
    <message>
        <source>Breathing</source>
        <translation>Дихання</translation>
    </message>
    <message>
        <source>Curve</source>
        <translation>Крива</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Власний</translation>
    </message>
    <message>
        <source>Radiation</source>
        <translation>Промені</translation>
    </message>
    <message>
        <source>Ripples</source>
        <translation>Брижі</translation>
    </message>
    <message>
        <source>Rolling</source>
        <translation>Прокрутка</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Сканування</translation>
    </message>
    <message>
        <source>Sine Wave</source>
        <translation>Синусоїда</translation>
    </message>
    <message>
        <source>Single Key</source>
        <translation>Одна клавіша</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>Спектр</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Статичний</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation>Хвиля</translation>
    </message>
    <message>
        <source>Rainbow</source>
        <translation>Веселка</translation>
    </message>
    <message>
        <source>Orvane</source>
        <translation>Orvane</translation>
    </message>
    <message>
        <source>Lightning</source>
        <translation>Блискавка</translation>
    </message>
    <message>
        <source>Flame</source>
        <translation>Полум’я</translation>
    </message>
    <message>
        <source>Flowing Light</source>
        <translation>Плинне світло</translation>
    </message>
    <message>
        <source>Water Ripple</source>
        <translation>Брижі на воді</translation>
    </message>
    <message>
        <source>Star Dots</source>
        <translation>Зоряні точки</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Потік</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Тінь</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Шари</translation>
    </message>
    <message>
        <source>Color Spring</source>
        <translation>Кольорове джерело</translation>
    </message>
    <message>
        <source>Silent Snow</source>
        <translation>Тихий сніг</translation>
    </message>
    <message>
        <source>Neon</source>
        <translation>Неон</translation>
    </message>
    <message>
        <source>Radiant</source>
        <translation>Сяйво</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Цикл</translation>
    </message>
    <message>
        <source>Color Grid</source>
        <translation>Кольорова сітка</translation>
    </message>
    <message>
        <source>Snowfall</source>
        <translation>Снігопад</translation>
    </message>
    <message>
        <source>Meteor</source>
        <translation>Метеор</translation>
    </message>
    <message>
        <source>System lighting</source>
        <translation>Системне підсвічування</translation>
    </message>
    <message>
        <source>System Lighting is overriding your Vorlan lighting. Adjust it in you system settings.</source>
        <translation>Системне підсвічування перекриває підсвічування Vorlan. Змініть його в налаштуваннях системи.</translation>
    </message>
    <message>
        <source>Audio Sync</source>
        <translation>Синхронізація зі звуком</translation>
    </message>
    <message>
        <source>Select effect</source>
        <translation>Виберіть ефект</translation>
    </message>
    <message>
        <source>This function is only available in wired</source>
        <translation>Ця функція доступна лише в дротовому</translation>
    </message>
    <message>
        <source>mode.</source>
        <translation>режимі.</translation>
    </message>
    <message>
        <source>Lighting Color</source>
        <translation>Колір підсвічування</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Швидкість</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Повільно</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Швидко</translation>
    </message>
    <message>
        <source>Interactive Effect Switch</source>
        <translation>Інтерактивний ефект</translation>
    </message>
    <message>
        <source>Lighting speed scales with mouse movement speed.</source>
        <translation>Швидкість підсвічування залежить від швидкості руху миші.</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Напрямок</translation>
    </message>
    <message>
        <source>Click keys to paint them; hold Ctrl or Alt to unpaint. An unpainted key is off and shows black; a key never painted keeps its default colour, white.</source>
        <translation>Клацніть клавіші, щоб зафарбувати їх; утримуйте Ctrl або Alt, щоб стерти колір. Клавіша зі стертим кольором вимкнена й показана чорною; ніколи не зафарбована клавіша зберігає типовий колір — білий.</translation>
    </message>
</context>
<context>
    <name>MacroEditor</name>
    <message>
        <source>You&apos;ve run out of space on your device</source>
        <translation>На пристрої закінчилося місце</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Редагувати</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копіювати</translation>
    </message>
    <message>
        <source>Delete Choice</source>
        <translation>Видалити вибране</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистити</translation>
    </message>
</context>
<context>
    <name>MacroTableModel</name>
    <message>
        <source>Key</source>
        <translation>Клавіша</translation>
    </message>
    <message>
        <source>Delay (ms)</source>
        <translation>Затримка (мс)</translation>
    </message>
</context>
<context>
    <name>MainContent</name>
    <message>
        <source>Lighting</source>
        <translation>Підсвічування</translation>
    </message>
    <message>
        <source>User Keys</source>
        <translation>Користувацькі клавіші</translation>
    </message>
    <message>
        <source>Vernil Step</source>
        <translation>Vernil Step</translation>
    </message>
    <message>
        <source>Haptics</source>
        <translation>Тактильний відгук</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Продуктивність</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Екран</translation>
    </message>
    <message>
        <source>Mod Tap</source>
        <translation>Mod Tap</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Звук</translation>
    </message>
</context>
<context>
    <name>MainTrayIcon</name>
    <message>
        <source>The device has a critical battery level. Please plug it into a charger.</source>
        <translation>Критично низький заряд акумулятора пристрою. Під’єднайте його до зарядного пристрою.</translation>
    </message>
    <message>
        <source>Zelmar v%1</source>
        <translation>Zelmar v%1</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Відкрити</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Вийти</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Please open this address in a web browser:</source>
        <translation>Відкрийте цю адресу у веббраузері:</translation>
    </message>
    <message>
        <source>No web browser found</source>
        <translation>Веббраузер не знайдено</translation>
    </message>
    <message>
        <source>https://www.vorlan.com/support</source>
        <translation>https://www.vorlan.com/support</translation>
    </message>
    <message>
        <source>Remove virtual</source>
        <translation>Прибрати віртуальний</translation>
    </message>
    <message>
        <source>Add virtual</source>
        <translation>Додати віртуальний</translation>
    </message>
    <message>
        <source>Image is loading</source>
        <translation>Зображення завантажується</translation>
    </message>
    <message>
        <source>Custom Audio Transmission</source>
        <translation>Власна передача звуку</translation>
    </message>
    <message>
        <source>The settings cannot be saved</source>
        <translation>Налаштування неможливо зберегти</translation>
    </message>
    <message>
        <source>The settings are saved again</source>
        <translation>Налаштування знову збережено</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2. The program keeps trying. Until it succeeds, what you change is kept only while the program runs.</source>
        <translation>Файл %1 неможливо записати: %2. Програма продовжує спроби. Доки це не вдасться, ваші зміни зберігаються лише поки працює програма.</translation>
    </message>
    <message>
        <source>Everything you changed is in the settings files.</source>
        <translation>Усе, що ви змінили, є у файлах налаштувань.</translation>
    </message>
    <message>
        <source>Firmware update confirmed</source>
        <translation>Оновлення прошивки підтверджено</translation>
    </message>
    <message>
        <source>%1 is back, running the new firmware %2: its update went through after all.</source>
        <translation>%1 знову на зв’язку й працює з новою прошивкою %2: оновлення все ж вдалося.</translation>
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
        <translation>Перемикати режими можна</translation>
    </message>
    <message>
        <source>the keyboard using %1 + %2 combination</source>
        <translation>на клавіатурі комбінацією %1 + %2</translation>
    </message>
    <message>
        <source>Actions assigned to these keys will be</source>
        <translation>На дії, призначені на ці клавіші,</translation>
    </message>
    <message>
        <source>affected by Mod Tap state.</source>
        <translation>впливає стан Mod Tap.</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Стандартний</translation>
    </message>
    <message>
        <source>Keys work as normal %1.</source>
        <translation>Клавіші працюють як звичайні %1.</translation>
    </message>
    <message>
        <source>Arrows</source>
        <translation>Стрілки</translation>
    </message>
    <message>
        <source>Keys work as arrow keys. Instead of %1 use %2 key.</source>
        <translation>Клавіші працюють як клавіші зі стрілками. Замість %1 використовуйте клавішу %2.</translation>
    </message>
    <message>
        <source>Short tap for arrows. Hold for %1.</source>
        <translation>Коротке натискання — стрілки. Утримання — %1.</translation>
    </message>
</context>
<context>
    <name>MousePerformancePanel</name>
    <message>
        <source>Performance</source>
        <translation>Продуктивність</translation>
    </message>
    <message>
        <source>Mouse DPI</source>
        <translation>DPI миші</translation>
    </message>
    <message>
        <source>DPI value varies between %1 and %2</source>
        <translation>Значення DPI — від %1 до %2</translation>
    </message>
    <message>
        <source>P%1</source>
        <translation>P%1</translation>
    </message>
    <message>
        <source>USB Polling Rate</source>
        <translation>Частота опитування USB</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
    <message>
        <source>Debounce period</source>
        <translation>Час усунення брязкоту</translation>
    </message>
    <message>
        <source>msec</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>Horizontal Scrolling</source>
        <translation>Горизонтальне прокручування</translation>
    </message>
    <message>
        <source>When horizontal scrolling is on, hold the
Forward button to scroll horizontally.</source>
        <translation>Коли горизонтальне прокручування ввімкнено, утримуйте
кнопку «Вперед», щоб прокручувати горизонтально.</translation>
    </message>
</context>
<context>
    <name>NewFirmwareDialog</name>
    <message>
        <source>Firmware Update</source>
        <translation>Оновлення прошивки</translation>
    </message>
    <message>
        <source>A new firmware %1 is available.</source>
        <translation>Доступна нова прошивка %1.</translation>
    </message>
    <message>
        <source>New version</source>
        <translation>Нова версія</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>актуальна</translation>
    </message>
    <message>
        <source>Don&apos;t show for this version</source>
        <translation>Не показувати для цієї версії</translation>
    </message>
    <message>
        <source>During the Firmware update the device will be inoperable. You can start the upgrade later from Device Settings.</source>
        <translation>Під час оновлення прошивки пристрій не працюватиме. Почати оновлення можна й пізніше в налаштуваннях пристрою.</translation>
    </message>
</context>
<context>
    <name>NewFirmwareFailedDialog</name>
    <message>
        <source>Complete Firmware update for your device</source>
        <translation>Завершити оновлення прошивки пристрою</translation>
    </message>
    <message>
        <source>Failed to communicate with a FW server, please check your internet
connection and try again.</source>
        <translation>Не вдалося зв’язатися із сервером прошивок. Перевірте з’єднання
з інтернетом і спробуйте ще раз.</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Спробувати ще раз</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
</context>
<context>
    <name>NewSoftwareDialog</name>
    <message>
        <source>Up to date</source>
        <translation>Актуальна версія</translation>
    </message>
    <message>
        <source>New Update</source>
        <translation>Нове оновлення</translation>
    </message>
    <message>
        <source>Oops...</source>
        <translation>Отакої...</translation>
    </message>
    <message>
        <source>No new updates found!</source>
        <translation>Нових оновлень не знайдено!</translation>
    </message>
    <message>
        <source>Software downloading...</source>
        <translation>Завантаження програми...</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Щось пішло не так!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Гаразд</translation>
    </message>
    <message>
        <source>No update server is configured.</source>
        <translation>Сервер оновлень не налаштовано.</translation>
    </message>
    <message>
        <source>The update server did not answer.</source>
        <translation>Сервер оновлень не відповів.</translation>
    </message>
    <message>
        <source>The update server reported an error.</source>
        <translation>Сервер оновлень повідомив про помилку.</translation>
    </message>
    <message>
        <source>The update server could not be trusted.</source>
        <translation>Серверу оновлень не вдалося довіритися.</translation>
    </message>
    <message>
        <source>The update list is damaged.</source>
        <translation>Список оновлень пошкоджено.</translation>
    </message>
    <message>
        <source>The download is damaged.</source>
        <translation>Завантажений файл пошкоджено.</translation>
    </message>
    <message>
        <source>The installer could not be started.</source>
        <translation>Не вдалося запустити інсталятор.</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Перевірити оновлення</translation>
    </message>
    <message>
        <source>Checking for update...</source>
        <translation>Перевірка оновлень...</translation>
    </message>
</context>
<context>
    <name>PageAbout</name>
    <message>
        <source>Website:</source>
        <translation>Сайт:</translation>
    </message>
    <message>
        <source>www.vorlan.com</source>
        <translation>www.vorlan.com</translation>
    </message>
    <message>
        <source>Version Number: v%1</source>
        <translation>Номер версії: v%1</translation>
    </message>
    <message>
        <source>Vorlan designs keyboards, mice and desk pads for people who care about their tools.</source>
        <translation>Vorlan створює клавіатури, миші та килимки для столу для тих, хто дбає про свої інструменти.</translation>
    </message>
</context>
<context>
    <name>PageLanguage</name>
    <message>
        <source>English</source>
        <translation>Англійська</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Німецька</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Корейська</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Японська</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Українська</translation>
    </message>
    <message>
        <source>Chinese (China)</source>
        <translation>Китайська (Китай)</translation>
    </message>
    <message>
        <source>Chinese (Taiwan)</source>
        <translation>Китайська (Тайвань)</translation>
    </message>
</context>
<context>
    <name>PageShortcuts</name>
    <message>
        <source>Shortcuts</source>
        <translation>Комбінації клавіш</translation>
    </message>
    <message>
        <source>Create shortcuts to switch between your profiles via the keyboard.</source>
        <translation>Створіть комбінації клавіш, щоб перемикати профілі з клавіатури.</translation>
    </message>
    <message>
        <source>Profile Shortcuts</source>
        <translation>Комбінації для профілів</translation>
    </message>
    <message>
        <source>Press at least one modifier and one character key
on the keyboard to create a shortcut.</source>
        <translation>Щоб створити комбінацію, натисніть на клавіатурі щонайменше
одну клавішу-модифікатор і одну символьну клавішу.</translation>
    </message>
    <message>
        <source>Previous Profile</source>
        <translation>Попередній профіль</translation>
    </message>
    <message>
        <source>Next Profile</source>
        <translation>Наступний профіль</translation>
    </message>
    <message>
        <source>Please note, that the selected shortcuts will keep this function across all your software while Zelmar is running</source>
        <translation>Зверніть увагу: поки працює Zelmar, вибрані комбінації виконуватимуть цю функцію в усіх програмах</translation>
    </message>
    <message>
        <source>On Wayland, shortcuts work only in XWayland programs (most games).</source>
        <translation>У Wayland комбінації клавіш працюють лише в програмах XWayland (більшості ігор).</translation>
    </message>
</context>
<context>
    <name>PageTheme</name>
    <message>
        <source>System</source>
        <translation>Системна</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Світла</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Темна</translation>
    </message>
</context>
<context>
    <name>PageVersionUpdate</name>
    <message>
        <source>SW Version</source>
        <translation>Версія ПЗ</translation>
    </message>
    <message>
        <source>Current version</source>
        <translation>Поточна версія</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Скопійовано</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Доступне оновлення</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>актуальна</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Перевірити оновлення</translation>
    </message>
    <message>
        <source>Checking for update...</source>
        <translation>Перевірка оновлень...</translation>
    </message>
    <message>
        <source>not checked yet</source>
        <translation>ще не перевірено</translation>
    </message>
</context>
<context>
    <name>PairingDevices</name>
    <message>
        <source>Please, keep this app open and devices connected.</source>
        <translation>Не закривайте програму й не від’єднуйте пристрої.</translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation>Потрібна ваша допомога!</translation>
    </message>
    <message>
        <source>Please unplug &amp; replug your VORLAN devices.
Please repeat the pairing process afterwards.</source>
        <translation>Від’єднайте пристрої VORLAN і під’єднайте їх знову.
Потім повторіть сполучення.</translation>
    </message>
    <message>
        <source>Pairing your devices</source>
        <translation>Створення пари пристроїв</translation>
    </message>
</context>
<context>
    <name>PairingSection</name>
    <message>
        <source> (Switch the device to the WiFi mode)</source>
        <translation> (Перемкніть пристрій у режим WiFi)</translation>
    </message>
    <message>
        <source>Your device is paired.</source>
        <translation>Пристрій сполучено.</translation>
    </message>
    <message>
        <source>Your device is not paired.
Please plug in both the device and dongle 
to pair them.</source>
        <translation>Пристрій не сполучено.
Щоб сполучити пристрій і донгл,
під’єднайте обидва.</translation>
    </message>
    <message>
        <source>Your device is not paired. In order to pair 
a device with a dongle, please make sure 
that only ONE keyboard is connected to the system.</source>
        <translation>Пристрій не сполучено. Щоб сполучити
пристрій із донглом, переконайтеся,
що під’єднано лише ОДНУ клавіатуру.</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Сполучити</translation>
    </message>
</context>
<context>
    <name>PowerSavingSection</name>
    <message>
        <source>Power saving</source>
        <translation>Енергозбереження</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>Сон</translation>
    </message>
    <message>
        <source>Sleep mode activates after short period of inactivity,
conserving power when the keyboard is not in use</source>
        <translation>Режим сну вмикається після короткої бездіяльності
й заощаджує енергію, коли клавіатура не використовується</translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation>Гібернація</translation>
    </message>
    <message>
        <source>Hibernate turns off the keyboard until a key is
pressed, saving more power when you’re not using it</source>
        <translation>Гібернація вимикає клавіатуру до натискання клавіші
й заощаджує ще більше енергії, коли ви нею не користуєтеся</translation>
    </message>
    <message>
        <source>Low battery</source>
        <translation>Мало заряду</translation>
    </message>
    <message>
        <source>When the battery reaches the low level, the backlight
will remain active, but the mouse will flash red light every 10 minutes</source>
        <translation>Коли заряд стане низьким, підсвічування залишиться
увімкненим, але миша блиматиме червоним кожні 10 хвилин</translation>
    </message>
    <message>
        <source>Critical battery</source>
        <translation>Критичний заряд</translation>
    </message>
    <message>
        <source>When the battery reaches the critical level, the backlight
will be disabled, and the mouse will flash red light every 10 seconds</source>
        <translation>Коли заряд стане критичним, підсвічування буде
вимкнено, а миша блиматиме червоним кожні 10 секунд</translation>
    </message>
</context>
<context>
    <name>PresetName</name>
    <message>
        <source>Basic</source>
        <translation>Базовий</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Плавний</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>Точний</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Контроль</translation>
    </message>
</context>
<context>
    <name>ProfilesAppModel</name>
    <message>
        <source>Executable files</source>
        <translation>Виконувані файли</translation>
    </message>
</context>
<context>
    <name>ProfilesController</name>
    <message>
        <source>Profile</source>
        <translation>Профіль</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Файл неможливо прочитати.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB, more than any export of profiles.</source>
        <translation>Файл більший за %1 МБ — більший за будь-який експорт профілів.</translation>
    </message>
    <message>
        <source>The file is not an export of profiles, or it is damaged.</source>
        <translation>Файл не є експортом профілів або пошкоджений.</translation>
    </message>
    <message>
        <source>The file was changed after it was exported.</source>
        <translation>Файл було змінено після експорту.</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; links %2 programs, more than %3.</source>
        <translation>Профіль «%1» пов’язує %2 програм — більше за %3.</translation>
    </message>
    <message>
        <source>The file holds more than a profile keeps (%1: %2).</source>
        <translation>Файл містить більше, ніж зберігає профіль (%1: %2).</translation>
    </message>
    <message>
        <source>The file holds what no export of profiles holds (%1: %2).</source>
        <translation>Файл містить те, чого не містить жоден експорт профілів (%1: %2).</translation>
    </message>
    <message>
        <source>The file nests its settings deeper than the settings file can hold.</source>
        <translation>Налаштування у файлі вкладені глибше, ніж може вмістити файл налаштувань.</translation>
    </message>
    <message>
        <source>With these profiles the settings file would grow past %1 MB.</source>
        <translation>З цими профілями файл налаштувань перевищив би %1 МБ.</translation>
    </message>
    <message>
        <source>Another file of profiles is being imported.</source>
        <translation>Зараз імпортується інший файл профілів.</translation>
    </message>
</context>
<context>
    <name>ProfilesMenu</name>
    <message>
        <source>import</source>
        <translation>імпортувати</translation>
    </message>
    <message>
        <source>export</source>
        <translation>експортувати</translation>
    </message>
    <message>
        <source>Select file to import</source>
        <translation>Виберіть файл для імпорту</translation>
    </message>
    <message>
        <source>Select file to export</source>
        <translation>Виберіть файл для експорту</translation>
    </message>
    <message>
        <source>Please choose an image</source>
        <translation>Виберіть зображення</translation>
    </message>
    <message>
        <source>Please choose an app</source>
        <translation>Виберіть програму</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>Файли зображень</translation>
    </message>
    <message>
        <source>ZEL profile files</source>
        <translation>Файли профілів ZEL</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Профілі</translation>
    </message>
    <message>
        <source>Import profiles</source>
        <translation>Імпортувати профілі</translation>
    </message>
    <message>
        <source>Export profiles</source>
        <translation>Експортувати профілі</translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation>Потрібна ваша допомога!</translation>
    </message>
    <message>
        <source>Failed to %1 profiles. Please check the file and try again.</source>
        <translation>Не вдалося %1 профілі. Перевірте файл і спробуйте ще раз.</translation>
    </message>
    <message>
        <source>This picture cannot be opened</source>
        <translation>Це зображення неможливо відкрити</translation>
    </message>
</context>
<context>
    <name>SOCDHelpDialog</name>
    <message>
        <source>Vernil step description</source>
        <translation>Як працює Vernil Step</translation>
    </message>
    <message>
        <source>Vernil step OFF</source>
        <translation>Vernil Step ВИМК.</translation>
    </message>
    <message>
        <source>Vernil step ON</source>
        <translation>Vernil Step УВІМК.</translation>
    </message>
    <message>
        <source>Standard gaming keyboards cancel out opposing inputs (like A + D), causing your
character to stop until one key is released. Vernil Step prioritizes your last input.
This allows you to change directions instantly without releasing the previous key,
ensuring fluid movement during combat.</source>
        <translation>Звичайні ігрові клавіатури взаємно скасовують протилежні натискання (як-от A + D), тож ваш
персонаж зупиняється, доки одну клавішу не відпущено. Vernil Step надає перевагу останньому натисканню.
Так можна миттєво змінити напрямок, не відпускаючи попередньої клавіші,
і рухатися плавно під час бою.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
</context>
<context>
    <name>SOCDListModel</name>
    <message>
        <source>Later input priority</source>
        <translation>Останнє натискання</translation>
    </message>
    <message>
        <source>Absolute priority</source>
        <translation>Абсолютний пріоритет</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Нейтрально</translation>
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
        <translation>Натисканням %1 + %2 можна
увімкнути або вимкнути функцію</translation>
    </message>
    <message>
        <source>Vernil step is turned off. </source>
        <translation>Vernil Step вимкнено. </translation>
    </message>
    <message>
        <source>Turn on the toggle above, or press %2 + %3 to get started.</source>
        <translation>Увімкніть перемикач вище або натисніть %2 + %3, щоб почати.</translation>
    </message>
    <message>
        <source>Keys combinations (%1/%2)</source>
        <translation>Комбінації клавіш (%1/%2)</translation>
    </message>
    <message>
        <source>Select a slot to reassign</source>
        <translation>Виберіть слот для перепризначення</translation>
    </message>
    <message>
        <source>Priority key</source>
        <translation>Пріоритетна клавіша</translation>
    </message>
    <message>
        <source>Later input priority</source>
        <translation>Останнє натискання</translation>
    </message>
    <message>
        <source>Last pressed key has priority. On release, the previous key resumes.</source>
        <translation>Пріоритет має остання натиснута клавіша. Коли її відпустити, знову діє попередня.</translation>
    </message>
    <message>
        <source>Absolute priority</source>
        <translation>Абсолютний пріоритет</translation>
    </message>
    <message>
        <source>If both keys are pressed, the selected key has priority.</source>
        <translation>Якщо натиснуто обидві клавіші, пріоритет має вибрана.</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Нейтрально</translation>
    </message>
    <message>
        <source>If both keys are pressed, neither activates.</source>
        <translation>Якщо натиснуто обидві клавіші, не спрацьовує жодна.</translation>
    </message>
    <message>
        <source>How it works</source>
        <translation>Як це працює</translation>
    </message>
</context>
<context>
    <name>SOCDReassignSlot</name>
    <message>
        <source>Click to reassign</source>
        <translation>Клацніть, щоб перепризначити</translation>
    </message>
    <message>
        <source>Select a new key</source>
        <translation>Виберіть нову клавішу</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Language</source>
        <translation>Мова</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Тема</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Комбінації клавіш</translation>
    </message>
    <message>
        <source>SW Version</source>
        <translation>Версія ПЗ</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Про програму</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
</context>
<context>
    <name>SettingsSetAside</name>
    <message>
        <source>To get your profiles back, import a file you exported them to with &quot;Import profiles&quot; in the profiles menu. To get every setting back, close the program and put a backup copy of the settings file in its place:</source>
        <translation>Щоб повернути профілі, імпортуйте файл, у який ви їх експортували, кнопкою «Імпортувати профілі» в меню профілів. Щоб повернути всі налаштування, закрийте програму й покладіть резервну копію файлу налаштувань на його місце:</translation>
    </message>
    <message>
        <source>To get it back, close the program and put a backup copy of the file in its place:</source>
        <translation>Щоб повернути його, закрийте програму й покладіть резервну копію файлу на його місце:</translation>
    </message>
    <message>
        <source>Your profiles could not be read: the settings file was changed outside the program. The program started with one new profile. The old profiles are kept unchanged under the key &quot;%1&quot; in:</source>
        <translation>Профілі не вдалося прочитати: файл налаштувань було змінено поза програмою. Програма запустилася з одним новим профілем. Старі профілі збережено без змін під ключем «%1» у:</translation>
    </message>
    <message>
        <source>To get them back, import a file you exported them to with &quot;Import profiles&quot; in the profiles menu, or close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation>Щоб повернути їх, імпортуйте файл, у який ви їх експортували, кнопкою «Імпортувати профілі» в меню профілів, або закрийте програму, скасуйте зміну у файлі й поверніть збережене значення під ключ «%1».</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; could not be read: the settings file was changed outside the program. The program started with their defaults. The old value is kept unchanged under the key &quot;%2&quot; in:</source>
        <translation>Налаштування «%1» не вдалося прочитати: файл налаштувань було змінено поза програмою. Програма запустилася з їхніми типовими значеннями. Старе значення збережено без змін під ключем «%2» у:</translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation>Щоб повернути його, закрийте програму, скасуйте зміну у файлі й поверніть збережене значення під ключ «%1».</translation>
    </message>
    <message>
        <source>Some settings could not be read</source>
        <translation>Деякі налаштування не вдалося прочитати</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Гаразд</translation>
    </message>
    <message>
        <source>Some profiles could not be read (%1), so the program started without them: %2. All profiles as they were are kept unchanged under the key &quot;%3&quot; in:</source>
        <translation>Деякі профілі не вдалося прочитати (%1), тому програма запустилася без них: %2. Усі профілі в тому вигляді, в якому вони були, збережено без змін під ключем «%3» у:</translation>
    </message>
    <message>
        <source>Your profiles could not be read (%1). The program started with one new profile. The old profiles are kept unchanged under the key &quot;%2&quot; in:</source>
        <translation>Профілі не вдалося прочитати (%1). Програма запустилася з одним новим профілем. Старі профілі збережено без змін під ключем «%2» у:</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of device %2 in the profile &quot;%3&quot; could not be read (%4). The program uses their defaults. The old value is kept beside them in that profile, under the key &quot;%5&quot;, in:</source>
        <translation>Налаштування «%1» пристрою %2 у профілі «%3» не вдалося прочитати (%4). Програма використовує їхні типові значення. Старе значення збережено поруч у цьому профілі під ключем «%5» у:</translation>
    </message>
    <message>
        <source>The file %1 could not be read%2 and could not be moved aside. The program started without what it holds, and does not write that file while it runs, so nothing in it is lost. The file is:</source>
        <translation>Файл %1 не вдалося прочитати%2 і не вдалося перемістити. Програма запустилася без його вмісту й не записує цей файл, поки працює, тож нічого з нього не втрачено. Файл:</translation>
    </message>
    <message>
        <source>To use it again, close the program, make the file readable for you, or move it away to start anew, and start the program again.</source>
        <translation>Щоб знову його використовувати, закрийте програму, зробіть файл доступним для читання або перемістіть його, щоб почати спочатку, і знову запустіть програму.</translation>
    </message>
    <message>
        <source>The settings file could not be read%1, so the program started with its default settings and one new profile. The file was kept unchanged as:</source>
        <translation>Файл налаштувань не вдалося прочитати%1, тому програма запустилася з типовими налаштуваннями й одним новим профілем. Файл збережено без змін як:</translation>
    </message>
    <message>
        <source>The file %1 could not be read%2, so the program started without what it held. The file was kept unchanged as:</source>
        <translation>Файл %1 не вдалося прочитати%2, тому програма запустилася без його вмісту. Файл збережено без змін як:</translation>
    </message>
    <message>
        <source>Part of the settings file could not be read: &quot;%1&quot; does not hold what the program stores there. The program started without what it held. It is kept unchanged under the key &quot;%2&quot; in:</source>
        <translation>Частину файлу налаштувань не вдалося прочитати: «%1» не містить того, що програма там зберігає. Програма запустилася без цього вмісту. Його збережено без змін під ключем «%2» у:</translation>
    </message>
    <message>
        <source>The settings of the device %1 could not be read: the settings file was changed outside the program. The device starts with its defaults. They are kept unchanged under the key &quot;%2&quot; of &quot;devices&quot; in:</source>
        <translation>Налаштування пристрою %1 не вдалося прочитати: файл налаштувань було змінено поза програмою. Пристрій запускається з типовими значеннями. Налаштування збережено без змін під ключем «%2» розділу «devices» у:</translation>
    </message>
    <message>
        <source>To get them back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation>Щоб повернути їх, закрийте програму, скасуйте зміну у файлі й поверніть збережене значення під ключ «%1».</translation>
    </message>
    <message>
        <source>The record of what the device %1 still had to be sent could not be read, so the program sends the device all of its settings again. The record is kept unchanged under the key &quot;%2&quot; of that device in:</source>
        <translation>Запис того, що ще треба було надіслати пристрою %1, не вдалося прочитати, тому програма знову надсилає пристрою всі його налаштування. Запис збережено без змін під ключем «%2» цього пристрою у:</translation>
    </message>
    <message>
        <source>Nothing needs to be done.</source>
        <translation>Нічого робити не потрібно.</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of the device %2 in the profile &quot;%3&quot; could not be read: the settings file was changed outside the program. The device took their defaults in that profile. The old value is kept unchanged beside them, under the key &quot;%4&quot;, in:</source>
        <translation>Налаштування «%1» пристрою %2 у профілі «%3» не вдалося прочитати: файл налаштувань було змінено поза програмою. Пристрій отримав у цьому профілі типові значення. Старе значення збережено без змін поруч, під ключем «%4», у:</translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot; of that device in that profile.</source>
        <translation>Щоб повернути його, закрийте програму, скасуйте зміну у файлі й поверніть збережене значення під ключ «%1» цього пристрою в цьому профілі.</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of the device %2 could not be read: the settings file was changed outside the program. The device took their defaults. The old value is kept unchanged under the key &quot;%3&quot; of that device in:</source>
        <translation>Налаштування «%1» пристрою %2 не вдалося прочитати: файл налаштувань було змінено поза програмою. Пристрій отримав типові значення. Старе значення збережено без змін під ключем «%3» цього пристрою у:</translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot; of that device.</source>
        <translation>Щоб повернути його, закрийте програму, скасуйте зміну у файлі й поверніть збережене значення під ключ «%1» цього пристрою.</translation>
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
        <translation>Бічна підсвітка</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate</name>
    <message>
        <source>Update available</source>
        <translation>Є оновлення</translation>
    </message>
    <message>
        <source>A new version of Software is available!</source>
        <translation>Доступна нова версія програми!</translation>
    </message>
    <message>
        <source>New version</source>
        <translation>Нова версія</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>актуальна</translation>
    </message>
    <message>
        <source>What’s New?</source>
        <translation>Що нового?</translation>
    </message>
    <message>
        <source>Don&apos;t show for this version</source>
        <translation>Не показувати для цієї версії</translation>
    </message>
    <message>
        <source>The installer will be downloaded and the app will be closed during the installation.%1</source>
        <translation>Буде завантажено інсталятор, а програму під час встановлення буде закрито.%1</translation>
    </message>
    <message>
        <source>&lt;br/&gt;You can do this later in &lt;span style=&quot;color:%1&quot;&gt;Settings &gt; Software version&lt;/span&gt;.</source>
        <translation>&lt;br/&gt;Це можна зробити й пізніше в розділі &lt;span style=&quot;color:%1&quot;&gt;Налаштування &gt; Версія ПЗ&lt;/span&gt;.</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Оновити зараз</translation>
    </message>
</context>
<context>
    <name>SoundPanel</name>
    <message>
        <source>Silk Tone</source>
        <translation>Шовковий тон</translation>
    </message>
    <message>
        <source>Step Echo</source>
        <translation>Відлуння кроку</translation>
    </message>
    <message>
        <source>Iron Clack</source>
        <translation>Залізний стукіт</translation>
    </message>
    <message>
        <source>Lyre Click</source>
        <translation>Клацання ліри</translation>
    </message>
    <message>
        <source>Horn Call</source>
        <translation>Поклик рогу</translation>
    </message>
    <message>
        <source>Pond Croak</source>
        <translation>Жаб’ячий кумкіт</translation>
    </message>
    <message>
        <source>Toy Squeak</source>
        <translation>Писк іграшки</translation>
    </message>
    <message>
        <source>Cheeky Pop</source>
        <translation>Пустотливий хлопок</translation>
    </message>
    <message>
        <source>Custom 1</source>
        <translation>Власний 1</translation>
    </message>
    <message>
        <source>Custom 2</source>
        <translation>Власний 2</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Select predefined sound</source>
        <translation>Вибрати готовий звук</translation>
    </message>
    <message>
        <source>Upload your personal sound</source>
        <translation>Завантажити власний звук</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Додати</translation>
    </message>
    <message>
        <source>Duration Limit Exceeded</source>
        <translation>Перевищено ліміт тривалості</translation>
    </message>
    <message>
        <source>Unsupported File Format</source>
        <translation>Непідтримуваний формат файлу</translation>
    </message>
    <message>
        <source>The file you uploaded isn&apos;t supported. Please make sure your file is in .wav format and try again.</source>
        <translation>Завантажений файл не підтримується. Переконайтеся, що файл у форматі .wav, і спробуйте ще раз.</translation>
    </message>
    <message>
        <source>Please choose a file</source>
        <translation>Виберіть файл</translation>
    </message>
    <message>
        <source>WAV file</source>
        <translation>Файл WAV</translation>
    </message>
    <message>
        <source>Key sounds are off. Turn on the switch above to choose or upload a sound.</source>
        <translation>Звуки клавіш вимкнено. Увімкніть перемикач угорі, щоб вибрати або завантажити звук.</translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation>Аудіофайли</translation>
    </message>
    <message>
        <source>The audio file duration cannot exceed 0.46 seconds.</source>
        <translation>Тривалість аудіофайлу не може перевищувати 0,46 секунди.</translation>
    </message>
    <message>
        <source>The audio file you uploaded exceeds the maximum allowed duration of 0.46 seconds.</source>
        <translation>Завантажений аудіофайл перевищує максимальну тривалість 0,46 секунди.</translation>
    </message>
</context>
<context>
    <name>ZelAudioSyncDialog</name>
    <message>
        <source>Dancing Notes</source>
        <translation>Танцювальні ноти</translation>
    </message>
    <message>
        <source>Surging Sound Waves</source>
        <translation>Бурхливі звукові хвилі</translation>
    </message>
    <message>
        <source>Angel Wings</source>
        <translation>Крила ангела</translation>
    </message>
    <message>
        <source>Blossoming Heart</source>
        <translation>Квітуче серце</translation>
    </message>
    <message>
        <source>Audio Sync Settings</source>
        <translation>Налаштування синхронізації зі звуком</translation>
    </message>
    <message>
        <source>Works only when the application is running.</source>
        <translation>Працює, лише коли програма запущена.</translation>
    </message>
    <message>
        <source>When audio is detected on your PC, the keyboard switches to a dynamic lighting animation, then returns to your selected lighting effect once sound stops.</source>
        <translation>Коли на ПК звучить аудіо, клавіатура перемикається на динамічну анімацію підсвічування, а коли звук стихає — повертається до вибраного ефекту.</translation>
    </message>
    <message>
        <source>Select style:</source>
        <translation>Виберіть стиль:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
</context>
<context>
    <name>ZelAudioSyncProblem</name>
    <message>
        <source>The music cannot be heard</source>
        <translation>Музику не чути</translation>
    </message>
    <message>
        <source>No sound server is running (PulseAudio or PipeWire), so the sound of this computer cannot be listened to. Start one, then switch Audio Sync off and on again.</source>
        <translation>Звуковий сервер (PulseAudio або PipeWire) не запущено, тому звук цього комп&apos;ютера неможливо прослухати. Запустіть його, а потім вимкніть і знову ввімкніть «Синхронізацію зі звуком».</translation>
    </message>
    <message>
        <source>The sound server has no output to listen to. Choose a sound output, then switch Audio Sync off and on again.</source>
        <translation>Звуковий сервер не має виходу, який можна прослухати. Виберіть звуковий вихід, а потім вимкніть і знову ввімкніть «Синхронізацію зі звуком».</translation>
    </message>
    <message>
        <source>Listening to the sound of this computer failed. Switch Audio Sync off and on again to retry.</source>
        <translation>Не вдалося прослухати звук цього комп&apos;ютера. Вимкніть і знову ввімкніть «Синхронізацію зі звуком», щоб спробувати ще раз.</translation>
    </message>
</context>
<context>
    <name>ZelColorPickerDialog</name>
    <message>
        <source>Color Picker</source>
        <translation>Вибір кольору</translation>
    </message>
    <message>
        <source>Rainbow Colors</source>
        <translation>Кольори веселки</translation>
    </message>
    <message>
        <source>Customized Color</source>
        <translation>Власний колір</translation>
    </message>
    <message>
        <source>Color Preview</source>
        <translation>Попередній перегляд кольору</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Add to Favorite</source>
        <translation>Додати в улюблені</translation>
    </message>
    <message>
        <source>Please choose a cell</source>
        <translation>Виберіть комірку</translation>
    </message>
    <message>
        <source>Favorite Colors</source>
        <translation>Улюблені кольори</translation>
    </message>
    <message>
        <source>Import favorite colors</source>
        <translation>Імпортувати улюблені кольори</translation>
    </message>
    <message>
        <source>Export favorite colors</source>
        <translation>Експортувати улюблені кольори</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Гаразд</translation>
    </message>
    <message>
        <source>Import warning!</source>
        <translation>Попередження про імпорт!</translation>
    </message>
    <message>
        <source>Please note that the imported colors will overwrite the existing ones. Do you want to proceed?</source>
        <translation>Імпортовані кольори замінять наявні. Продовжити?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Так</translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation>Потрібна ваша допомога!</translation>
    </message>
    <message>
        <source>Failed to %1 favorite colors. Please check the file and try again.</source>
        <translation>Не вдалося %1 улюблені кольори. Перевірте файл і спробуйте ще раз.</translation>
    </message>
    <message>
        <source>Select file to export</source>
        <translation>Виберіть файл для експорту</translation>
    </message>
    <message>
        <source>Select file to import</source>
        <translation>Виберіть файл для імпорту</translation>
    </message>
    <message>
        <source>ZEL favorite colors files</source>
        <translation>Файли улюблених кольорів ZEL</translation>
    </message>
    <message>
        <source>export</source>
        <translation>експортувати</translation>
    </message>
    <message>
        <source>import</source>
        <translation>імпортувати</translation>
    </message>
    <message>
        <source>Favorite colors exported</source>
        <translation>Улюблені кольори експортовано</translation>
    </message>
    <message>
        <source>The favorite colors were written to &quot;%1&quot;.</source>
        <translation>Улюблені кольори записано до «%1».</translation>
    </message>
</context>
<context>
    <name>ZelCropDialog</name>
    <message>
        <source>Image settings</source>
        <translation>Налаштування зображення</translation>
    </message>
    <message>
        <source>Lock to display aspect ratio</source>
        <translation>Зберігати пропорції дисплея</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Прийняти</translation>
    </message>
    <message>
        <source>Use full image</source>
        <translation>Усе зображення</translation>
    </message>
</context>
<context>
    <name>ZelDongleAttentionTag</name>
    <message>
        <source>Disconnected</source>
        <translation>Від’єднано</translation>
    </message>
</context>
<context>
    <name>ZelFwAttention</name>
    <message>
        <source>ATTENTION: Please make sure to select the correct device! Flashing your device with a wrong firmware can put it into a permanently unusable state.</source>
        <translation>УВАГА: обов’язково виберіть правильний пристрій! Прошивка пристрою неправильною прошивкою може назавжди зробити його непридатним.</translation>
    </message>
</context>
<context>
    <name>ZelImageButton</name>
    <message>
        <source>Select</source>
        <translation>Вибрати</translation>
    </message>
</context>
<context>
    <name>ZelLinkedAppButton</name>
    <message>
        <source>The app was deleted or moved from its previous location.</source>
        <translation>Програму видалено або переміщено з попереднього місця.</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Повідомлення</translation>
    </message>
    <message>
        <source>Do you want to unlink %1 from %2?</source>
        <translation>Від’єднати %1 від %2?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Так</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Ні</translation>
    </message>
</context>
<context>
    <name>ZelMacroRecordingButton</name>
    <message>
        <source>Stop Recording</source>
        <translation>Зупинити запис</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Почати запис</translation>
    </message>
</context>
<context>
    <name>ZelMain</name>
    <message>
        <source>The program is already running, but it does not answer. Close it from its tray icon or end it in your system&apos;s task manager, then start it again.</source>
        <translation>Програма вже запущена, але не відповідає. Закрийте її через значок у системному лотку або завершіть у диспетчері завдань системи, а потім запустіть знову.</translation>
    </message>
</context>
<context>
    <name>ZelPopup</name>
    <message>
        <source>Ok</source>
        <translation>Гаразд</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
</context>
<context>
    <name>ZelProfileButton</name>
    <message>
        <source>Edit</source>
        <translation>Редагувати</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Дублювати</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Експорт</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Видалити</translation>
    </message>
</context>
<context>
    <name>ZelProfileDialog</name>
    <message>
        <source>Failed to link the executable. The file doesn&apos;t contain a valid path to the installation folder.</source>
        <translation>Не вдалося прив’язати виконуваний файл. Файл не містить дійсного шляху до теки встановлення.</translation>
    </message>
    <message>
        <source>%1 is already connected to this profile.</source>
        <translation>%1 уже прив’язано до цього профілю.</translation>
    </message>
    <message>
        <source>(Copy)</source>
        <translation>(Копія)</translation>
    </message>
    <message>
        <source>Add new profile</source>
        <translation>Додати новий профіль</translation>
    </message>
    <message>
        <source>Edit profile</source>
        <translation>Редагувати профіль</translation>
    </message>
    <message>
        <source>Duplicate profile</source>
        <translation>Дублювати профіль</translation>
    </message>
    <message>
        <source>Delete profile</source>
        <translation>Видалити профіль</translation>
    </message>
    <message>
        <source>The profile name cannot be empty!</source>
        <translation>Назва профілю не може бути порожньою!</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the profile %1?</source>
        <translation>Ви справді хочете видалити профіль %1?</translation>
    </message>
    <message>
        <source>This action cannot be undone.</source>
        <translation>Цю дію неможливо скасувати.</translation>
    </message>
    <message>
        <source>Linked Applications</source>
        <translation>Прив’язані програми</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Додати</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Гаразд</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Повідомлення</translation>
    </message>
    <message>
        <source>There are unsaved changes. Do you want to quit and discard them?</source>
        <translation>Є незбережені зміни. Вийти й відкинути їх?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Так</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Ні</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already connected to profile %2 Do you want to assign it to this profile instead?</source>
        <translation>«%1» уже прив’язано до профілю %2. Прив’язати його натомість до цього профілю?</translation>
    </message>
    <message>
        <source>On Wayland, only XWayland programs (most games) switch profiles.</source>
        <translation>У Wayland профіль перемикають лише програми XWayland (більшість ігор).</translation>
    </message>
</context>
<context>
    <name>ZelShortcutInput</name>
    <message>
        <source>e.g. %1 + %2</source>
        <translation>напр., %1 + %2</translation>
    </message>
    <message>
        <source>Invalid key combination</source>
        <translation>Неприпустима комбінація клавіш</translation>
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
        <translation>Введіть текст (не більше 1000 символів)</translation>
    </message>
</context>
</TS>
