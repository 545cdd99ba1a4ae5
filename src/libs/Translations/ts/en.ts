<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>ActionsContent</name>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ActionsDefaultContent</name>
    <message>
        <source>Create a new User Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ActionsEditor</name>
    <message>
        <source>Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Macro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Funcs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key 5 (Forward)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key 4 (Back)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DPI Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;ve run out of space on your device. To continue, please delete some Actions or Macros.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please define one of the available keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unreleased buttons detected, this may
cause infinite key presses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse Basic Keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On Wayland, text goes only into XWayland programs (most games).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every key you press goes into the macro until you click &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ActionsPanel</name>
    <message>
        <source>User Keys</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>The firmware version of your device is not supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
You can update it via the Device Settings.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceDisplayPanel</name>
    <message>
        <source>Image formats: JPG, JPEG, PNG, BMP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose an image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>or animation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This function is applied regardless of profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default animation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default image. Status icons will
be shown only when it is set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening the picture...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This picture cannot be opened</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceInfoText</name>
    <message>
        <source>The dongle provides wireless connectivity but cannot be configured.
Use the USB cable for device customization.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new firmware for %1 is available. You can update it via the “Device Settings”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please connect the %1
via USB cable to configure it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceNotDetected</name>
    <message>
        <source>No Vorlan device detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please make sure that the application supports your device, then check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the USB connection between the device and computer and ensure that</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is firmly attached to the USB port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported devices:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>www.vorlan.com</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Vorlan device was found, but you may not open it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its USB connection belongs to another user: the udev rules that give it to you are not installed or not applied yet. Install them with these two commands in a terminal; the device then appears by itself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its USB connection belongs to another user: the udev rules that give it to you are not installed or not applied yet. Install them with these two commands in a terminal, in the folder of the program&apos;s source code; the device then appears by itself.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DevicePanel</name>
    <message>
        <source>The battery is low, your lightings are turned off!
To see lightings on your device connect it with USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KB Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware Profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press %1 + %2 to switch between HW profiles.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Win mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mac mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Haptic presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ban/Kick warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some games forbid Vernil Step. Turn it off to prevent being kicked or banned.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actions assigned to %1 will work only in &quot;Standard&quot; Mod Tap mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect the dongle or switch the device to the USB mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold Ctrl or Alt to unselect 
the lighting effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device does not answer as it should</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It takes no changes: the program keeps writing them, less often as time goes on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes made on the device itself cannot be followed: its answers do not agree.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceSettings</name>
    <message>
        <source>Device Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceSleepMode_Brask</name>
    <message>
        <source>min</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceView</name>
    <message>
        <source>Win default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Win FN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mac default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mac FN</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExtraLightingSection</name>
    <message>
        <source>Extra Lighting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dongle Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorlan Logo Color</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirmwareDevice</name>
    <message>
        <source>Unspecified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepare for update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirmwareHelpPopup</name>
    <message>
        <source>Your help is needed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please unplug &amp; replug your VORLAN device.
Please repeat the firmware update process afterwards.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The firmware image itself is the cause: repeating the update with the same image will fail the same way. Please wait for a corrected firmware before you repeat it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirmwareModelChoice</name>
    <message>
        <source>Select your model</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirmwareSection</name>
    <message>
        <source>FW Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unspecified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FW version status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>up to date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, confirm the model you work with:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available FW version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please don&apos;t interrupt the update. Keep this app open and device 
connected.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HapticsHelpDialog</name>
    <message>
        <source>Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Haptic pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tick Shape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defines the shape of the tactile &quot;bump&quot; you feel with each tick of the wheel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tick Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sets how often you feel a tick as you scroll — smaller values mean more frequent bumps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tick Force</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controls how strong each haptic tick feels — from subtle to intense feedback.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tick Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controls duration of each haptic pulse. Affects how long each feedback event lasts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed compensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase or decrease scroll resistance when the wheel is turned faster.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freewheel thresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed threshold at which the wheel should begin to “freewheel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HapticsPanel</name>
    <message>
        <source>Preset name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preset name cannot be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tick shape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Round</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tick parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tick Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tick Force</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tick Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed Compensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freewheeling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freewheeling Threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected preset settings will be reset to defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HapticsView</name>
    <message>
        <source>Round haptic pulses with smooth transitions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sharp haptic pulses with distinct boundaries</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IActionConfiguration</name>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IDeviceSleepMode</name>
    <message>
        <source>sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ILightings</name>
    <message>
        <source>Lighting</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InoperableDevice</name>
    <message>
        <source>Complete Firmware update for your device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update the firmware for your device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device rebooted to bootloader mode. Continue FW update?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To upgrade you need to connect both, dongle and device via cable.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FW version of your device is not supported.
%1The device will not respond to button presses in bootloader mode.
Do you want to update to the latest version?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FW version of your device is not supported.
%1Do you want to update to the latest version?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IsolatedDecoder</name>
    <message>
        <source>Pictures from files, imports and saved settings cannot be opened on this system: it refuses the safeguard that keeps the picture reader away from your files (%1).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeyboardPerformancePanel</name>
    <message>
        <source>Win</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt + Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt + F4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fn + Alt + F4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl + Esc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl + Alt + Del</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt + Esc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB Polling Rate (Dongle)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB Polling Rate (Wired)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System shortcut key lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After enabling, the selected system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>shortcut keys will be disabled to avoid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>accidental out during games or</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>operations.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LightingPanel</name>
    <message>
        <source>Blinking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Breathing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ripples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rolling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sine Wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Static</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rainbow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lightning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flowing Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Water Ripple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Star Dots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Spring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Silent Snow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snowfall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meteor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System lighting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Lighting is overriding your Vorlan lighting. Adjust it in you system settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This function is only available in wired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lighting Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interactive Effect Switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lighting speed scales with mouse movement speed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click keys to paint them; hold Ctrl or Alt to unpaint. An unpainted key is off and shows black; a key never painted keeps its default colour, white.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacroEditor</name>
    <message>
        <source>You&apos;ve run out of space on your device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Choice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacroTableModel</name>
    <message>
        <source>Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay (ms)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainContent</name>
    <message>
        <source>Lighting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vernil Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Haptics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mod Tap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainTrayIcon</name>
    <message>
        <source>The device has a critical battery level. Please plug it into a charger.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelmar v%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Please open this address in a web browser:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No web browser found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>https://www.vorlan.com/support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove virtual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add virtual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image is loading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Audio Transmission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings cannot be saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings are saved again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2. The program keeps trying. Until it succeeds, what you change is kept only while the program runs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everything you changed is in the settings files.</source>
        <translation></translation>
    </message>
    <message>
        <source>Firmware update confirmed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is back, running the new firmware %2: its update went through after all.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModTapPanel</name>
    <message>
        <source>Mod Tap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can switch between the modes via</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the keyboard using %1 + %2 combination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actions assigned to these keys will be</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>affected by Mod Tap state.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keys work as normal %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keys work as arrow keys. Instead of %1 use %2 key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short tap for arrows. Hold for %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MousePerformancePanel</name>
    <message>
        <source>Performance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse DPI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DPI value varies between %1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB Polling Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debounce period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>msec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal Scrolling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When horizontal scrolling is on, hold the
Forward button to scroll horizontally.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewFirmwareDialog</name>
    <message>
        <source>Firmware Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new firmware %1 is available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>up to date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t show for this version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>During the Firmware update the device will be inoperable. You can start the upgrade later from Device Settings.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewFirmwareFailedDialog</name>
    <message>
        <source>Complete Firmware update for your device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to communicate with a FW server, please check your internet
connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewSoftwareDialog</name>
    <message>
        <source>Up to date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oops...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No new updates found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software downloading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No update server is configured.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update server did not answer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update server reported an error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update server could not be trusted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update list is damaged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download is damaged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installer could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking for update...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageAbout</name>
    <message>
        <source>Website:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>www.vorlan.com</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version Number: v%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorlan designs keyboards, mice and desk pads for people who care about their tools.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageLanguage</name>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>German</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese (China)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese (Taiwan)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageShortcuts</name>
    <message>
        <source>Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create shortcuts to switch between your profiles via the keyboard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press at least one modifier and one character key
on the keyboard to create a shortcut.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please note, that the selected shortcuts will keep this function across all your software while Zelmar is running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On Wayland, shortcuts work only in XWayland programs (most games).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageTheme</name>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageVersionUpdate</name>
    <message>
        <source>SW Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>up to date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking for update...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not checked yet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PairingDevices</name>
    <message>
        <source>Please, keep this app open and devices connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please unplug &amp; replug your VORLAN devices.
Please repeat the pairing process afterwards.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pairing your devices</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PairingSection</name>
    <message>
        <source> (Switch the device to the WiFi mode)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your device is paired.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your device is not paired.
Please plug in both the device and dongle 
to pair them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your device is not paired. In order to pair 
a device with a dongle, please make sure 
that only ONE keyboard is connected to the system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PowerSavingSection</name>
    <message>
        <source>Power saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sleep mode activates after short period of inactivity,
conserving power when the keyboard is not in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hibernate turns off the keyboard until a key is
pressed, saving more power when you’re not using it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When the battery reaches the low level, the backlight
will remain active, but the mouse will flash red light every 10 minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critical battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When the battery reaches the critical level, the backlight
will be disabled, and the mouse will flash red light every 10 seconds</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PresetName</name>
    <message>
        <source>Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProfilesAppModel</name>
    <message>
        <source>Executable files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProfilesController</name>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is larger than %1 MB, more than any export of profiles.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not an export of profiles, or it is damaged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file was changed after it was exported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; links %2 programs, more than %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file holds more than a profile keeps (%1: %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file holds what no export of profiles holds (%1: %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file nests its settings deeper than the settings file can hold.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With these profiles the settings file would grow past %1 MB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another file of profiles is being imported.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProfilesMenu</name>
    <message>
        <source>import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select file to import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select file to export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose an image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose an app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZEL profile files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to %1 profiles. Please check the file and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This picture cannot be opened</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SOCDHelpDialog</name>
    <message>
        <source>Vernil step description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vernil step OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vernil step ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard gaming keyboards cancel out opposing inputs (like A + D), causing your
character to stop until one key is released. Vernil Step prioritizes your last input.
This allows you to change directions instantly without releasing the previous key,
ensuring fluid movement during combat.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SOCDListModel</name>
    <message>
        <source>Later input priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absolute priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SOCDPanel</name>
    <message>
        <source>Vernil step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By pressing %1 + %2, you can
activate/deactivate the feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vernil step is turned off. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn on the toggle above, or press %2 + %3 to get started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keys combinations (%1/%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a slot to reassign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Priority key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Later input priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last pressed key has priority. On release, the previous key resumes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absolute priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If both keys are pressed, the selected key has priority.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If both keys are pressed, neither activates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How it works</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SOCDReassignSlot</name>
    <message>
        <source>Click to reassign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a new key</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SW Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsSetAside</name>
    <message>
        <source>To get your profiles back, import a file you exported them to with &quot;Import profiles&quot; in the profiles menu. To get every setting back, close the program and put a backup copy of the settings file in its place:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To get it back, close the program and put a backup copy of the file in its place:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your profiles could not be read: the settings file was changed outside the program. The program started with one new profile. The old profiles are kept unchanged under the key &quot;%1&quot; in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To get them back, import a file you exported them to with &quot;Import profiles&quot; in the profiles menu, or close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; could not be read: the settings file was changed outside the program. The program started with their defaults. The old value is kept unchanged under the key &quot;%2&quot; in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some settings could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some profiles could not be read (%1), so the program started without them: %2. All profiles as they were are kept unchanged under the key &quot;%3&quot; in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your profiles could not be read (%1). The program started with one new profile. The old profiles are kept unchanged under the key &quot;%2&quot; in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of device %2 in the profile &quot;%3&quot; could not be read (%4). The program uses their defaults. The old value is kept beside them in that profile, under the key &quot;%5&quot;, in:</source>
        <translation></translation>
    </message>
    <message>
        <source>The file %1 could not be read%2 and could not be moved aside. The program started without what it holds, and does not write that file while it runs, so nothing in it is lost. The file is:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To use it again, close the program, make the file readable for you, or move it away to start anew, and start the program again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file could not be read%1, so the program started with its default settings and one new profile. The file was kept unchanged as:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 could not be read%2, so the program started without what it held. The file was kept unchanged as:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part of the settings file could not be read: &quot;%1&quot; does not hold what the program stores there. The program started without what it held. It is kept unchanged under the key &quot;%2&quot; in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings of the device %1 could not be read: the settings file was changed outside the program. The device starts with its defaults. They are kept unchanged under the key &quot;%2&quot; of &quot;devices&quot; in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To get them back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record of what the device %1 still had to be sent could not be read, so the program sends the device all of its settings again. The record is kept unchanged under the key &quot;%2&quot; of that device in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing needs to be done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of the device %2 in the profile &quot;%3&quot; could not be read: the settings file was changed outside the program. The device took their defaults in that profile. The old value is kept unchanged beside them, under the key &quot;%4&quot;, in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot; of that device in that profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of the device %2 could not be read: the settings file was changed outside the program. The device took their defaults. The old value is kept unchanged under the key &quot;%3&quot; of that device in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot; of that device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SideLightings_Evision</name>
    <message>
        <source>Side Lighting</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate</name>
    <message>
        <source>Update available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new version of Software is available!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>up to date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What’s New?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t show for this version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installer will be downloaded and the app will be closed during the installation.%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br/&gt;You can do this later in &lt;span style=&quot;color:%1&quot;&gt;Settings &gt; Software version&lt;/span&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update now</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SoundPanel</name>
    <message>
        <source>Silk Tone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step Echo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iron Clack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lyre Click</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horn Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pond Croak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toy Squeak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cheeky Pop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select predefined sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload your personal sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration Limit Exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported File Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file you uploaded isn&apos;t supported. Please make sure your file is in .wav format and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WAV file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key sounds are off. Turn on the switch above to choose or upload a sound.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The audio file duration cannot exceed 0.46 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The audio file you uploaded exceeds the maximum allowed duration of 0.46 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelAudioSyncDialog</name>
    <message>
        <source>Dancing Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surging Sound Waves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angel Wings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blossoming Heart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Sync Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Works only when the application is running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When audio is detected on your PC, the keyboard switches to a dynamic lighting animation, then returns to your selected lighting effect once sound stops.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select style:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelAudioSyncProblem</name>
    <message>
        <source>The music cannot be heard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sound server is running (PulseAudio or PipeWire), so the sound of this computer cannot be listened to. Start one, then switch Audio Sync off and on again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound server has no output to listen to. Choose a sound output, then switch Audio Sync off and on again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listening to the sound of this computer failed. Switch Audio Sync off and on again to retry.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelColorPickerDialog</name>
    <message>
        <source>Color Picker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rainbow Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customized Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to Favorite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a cell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorite Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import favorite colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export favorite colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import warning!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please note that the imported colors will overwrite the existing ones. Do you want to proceed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to %1 favorite colors. Please check the file and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select file to export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select file to import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZEL favorite colors files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorite colors exported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The favorite colors were written to &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelCropDialog</name>
    <message>
        <source>Image settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock to display aspect ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use full image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelDongleAttentionTag</name>
    <message>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelFwAttention</name>
    <message>
        <source>ATTENTION: Please make sure to select the correct device! Flashing your device with a wrong firmware can put it into a permanently unusable state.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelImageButton</name>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelLinkedAppButton</name>
    <message>
        <source>The app was deleted or moved from its previous location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to unlink %1 from %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelMacroRecordingButton</name>
    <message>
        <source>Stop Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelMain</name>
    <message>
        <source>The program is already running, but it does not answer. Close it from its tray icon or end it in your system&apos;s task manager, then start it again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelPopup</name>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelProfileButton</name>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelProfileDialog</name>
    <message>
        <source>Failed to link the executable. The file doesn&apos;t contain a valid path to the installation folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is already connected to this profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Copy)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The profile name cannot be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove the profile %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This action cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linked Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are unsaved changes. Do you want to quit and discard them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already connected to profile %2 Do you want to assign it to this profile instead?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On Wayland, only XWayland programs (most games) switch profiles.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelShortcutInput</name>
    <message>
        <source>e.g. %1 + %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid key combination</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelSliderBox</name>
    <message>
        <source>0 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100 %</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelTextArea</name>
    <message>
        <source>Please enter text (max 1000 characters)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
