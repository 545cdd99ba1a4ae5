<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>ActionsContent</name>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
</context>
<context>
    <name>ActionsDefaultContent</name>
    <message>
        <source>Create a new User Key</source>
        <translation>Neue Benutzertaste erstellen</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
</context>
<context>
    <name>ActionsEditor</name>
    <message>
        <source>Map</source>
        <translation>Zuordnen</translation>
    </message>
    <message>
        <source>Macro</source>
        <translation>Makro</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Funcs</source>
        <translation>Medien</translation>
    </message>
    <message>
        <source>Left Key</source>
        <translation>Linke Taste</translation>
    </message>
    <message>
        <source>Middle Key</source>
        <translation>Mittlere Taste</translation>
    </message>
    <message>
        <source>Right Key</source>
        <translation>Rechte Taste</translation>
    </message>
    <message>
        <source>Key 5 (Forward)</source>
        <translation>Taste 5 (vor)</translation>
    </message>
    <message>
        <source>Key 4 (Back)</source>
        <translation>Taste 4 (zurück)</translation>
    </message>
    <message>
        <source>Profile Key</source>
        <translation>Profiltaste</translation>
    </message>
    <message>
        <source>DPI Key</source>
        <translation>DPI-Taste</translation>
    </message>
    <message>
        <source>You&apos;ve run out of space on your device. To continue, please delete some Actions or Macros.</source>
        <translation>Der Speicher Ihres Geräts ist voll. Löschen Sie einige Aktionen oder Makros, um fortzufahren.</translation>
    </message>
    <message>
        <source>Please define one of the available keys</source>
        <translation>Bitte eine der verfügbaren Tasten festlegen</translation>
    </message>
    <message>
        <source>Keyboard key</source>
        <translation>Tastaturtaste</translation>
    </message>
    <message>
        <source>Mouse button</source>
        <translation>Maustaste</translation>
    </message>
    <message>
        <source>Unreleased buttons detected, this may
cause infinite key presses</source>
        <translation>Nicht losgelassene Tasten erkannt, das kann
zu endlosen Tastenanschlägen führen</translation>
    </message>
    <message>
        <source>Recording Settings</source>
        <translation>Aufnahmeeinstellungen</translation>
    </message>
    <message>
        <source>Fixed Time</source>
        <translation>Feste Zeit</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Mouse Basic Keys</source>
        <translation>Grundlegende Maustasten</translation>
    </message>
    <message>
        <source>On Wayland, text goes only into XWayland programs (most games).</source>
        <translation>Unter Wayland wird Text nur in XWayland-Programme (die meisten Spiele) getippt.</translation>
    </message>
    <message>
        <source>Every key you press goes into the macro until you click &quot;%1&quot;.</source>
        <translation>Jede Taste, die Sie drücken, kommt in das Makro, bis Sie auf „%1“ klicken.</translation>
    </message>
</context>
<context>
    <name>ActionsPanel</name>
    <message>
        <source>User Keys</source>
        <translation>Benutzertasten</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>The firmware version of your device is not supported.</source>
        <translation>Die Firmware-Version Ihres Geräts wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>
You can update it via the Device Settings.</source>
        <translation>
Sie können sie in den Geräteeinstellungen aktualisieren.</translation>
    </message>
</context>
<context>
    <name>DeviceDisplayPanel</name>
    <message>
        <source>Image formats: JPG, JPEG, PNG, BMP</source>
        <translation>Bildformate: JPG, JPEG, PNG, BMP</translation>
    </message>
    <message>
        <source>Please choose an image</source>
        <translation>Bitte wählen Sie ein Bild</translation>
    </message>
    <message>
        <source>or animation</source>
        <translation>oder eine Animation</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>Bilddateien</translation>
    </message>
    <message>
        <source>Main screen</source>
        <translation>Hauptbild</translation>
    </message>
    <message>
        <source>Boot</source>
        <translation>Startbild</translation>
    </message>
    <message>
        <source>This function is applied regardless of profiles</source>
        <translation>Diese Funktion gilt unabhängig vom Profil</translation>
    </message>
    <message>
        <source>Default animation.</source>
        <translation>Standardanimation.</translation>
    </message>
    <message>
        <source>Default image. Status icons will
be shown only when it is set.</source>
        <translation>Standardbild. Statussymbole werden
nur angezeigt, wenn es gesetzt ist.</translation>
    </message>
    <message>
        <source>Opening the picture...</source>
        <translation>Das Bild wird geöffnet...</translation>
    </message>
    <message>
        <source>This picture cannot be opened</source>
        <translation>Dieses Bild kann nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>DeviceInfoText</name>
    <message>
        <source>The dongle provides wireless connectivity but cannot be configured.
Use the USB cable for device customization.</source>
        <translation>Der Dongle stellt die Funkverbindung her, kann aber nicht konfiguriert werden.
Schließen Sie das Gerät per USB-Kabel an, um es anzupassen.</translation>
    </message>
    <message>
        <source>A new firmware for %1 is available. You can update it via the “Device Settings”.</source>
        <translation>Eine neue Firmware für %1 ist verfügbar. Sie können sie in den „Geräteeinstellungen“ aktualisieren.</translation>
    </message>
    <message>
        <source>Please connect the %1
via USB cable to configure it.</source>
        <translation>Bitte schließen Sie %1
per USB-Kabel an, um es zu konfigurieren.</translation>
    </message>
</context>
<context>
    <name>DeviceNotDetected</name>
    <message>
        <source>No Vorlan device detected</source>
        <translation>Kein Vorlan-Gerät erkannt</translation>
    </message>
    <message>
        <source>Please make sure that the application supports your device, then check</source>
        <translation>Bitte stellen Sie sicher, dass die Anwendung Ihr Gerät unterstützt, und prüfen Sie</translation>
    </message>
    <message>
        <source>the USB connection between the device and computer and ensure that</source>
        <translation>die USB-Verbindung zwischen Gerät und Computer: Der Stecker muss</translation>
    </message>
    <message>
        <source>it is firmly attached to the USB port.</source>
        <translation>fest im USB-Anschluss sitzen.</translation>
    </message>
    <message>
        <source>Supported devices:</source>
        <translation>Unterstützte Geräte:</translation>
    </message>
    <message>
        <source>www.vorlan.com</source>
        <translation>www.vorlan.com</translation>
    </message>
    <message>
        <source>A Vorlan device was found, but you may not open it</source>
        <translation>Ein Vorlan-Gerät wurde gefunden, aber Sie dürfen es nicht öffnen</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Its USB connection belongs to another user: the udev rules that give it to you are not installed or not applied yet. Install them with these two commands in a terminal; the device then appears by itself.</source>
        <translation>Seine USB-Verbindung gehört einem anderen Benutzer: Die udev-Regeln, die sie Ihnen zuweisen, sind nicht installiert oder noch nicht angewendet. Installieren Sie sie mit diesen beiden Befehlen in einem Terminal; das Gerät erscheint dann von selbst.</translation>
    </message>
    <message>
        <source>Its USB connection belongs to another user: the udev rules that give it to you are not installed or not applied yet. Install them with these two commands in a terminal, in the folder of the program&apos;s source code; the device then appears by itself.</source>
        <translation>Seine USB-Verbindung gehört einem anderen Benutzer: Die udev-Regeln, die sie Ihnen zuweisen, sind nicht installiert oder noch nicht angewendet. Installieren Sie sie mit diesen beiden Befehlen in einem Terminal im Ordner des Quellcodes des Programms; das Gerät erscheint dann von selbst.</translation>
    </message>
</context>
<context>
    <name>DevicePanel</name>
    <message>
        <source>The battery is low, your lightings are turned off!
To see lightings on your device connect it with USB</source>
        <translation>Der Akku ist schwach, die Beleuchtung ist ausgeschaltet!
Schließen Sie das Gerät per USB an, um die Beleuchtung zu sehen</translation>
    </message>
    <message>
        <source>KB Settings</source>
        <translation>Geräteeinstellungen</translation>
    </message>
    <message>
        <source>Hardware Profiles</source>
        <translation>Hardwareprofile</translation>
    </message>
    <message>
        <source>Press %1 + %2 to switch between HW profiles.</source>
        <translation>Drücken Sie %1 + %2, um zwischen den Hardwareprofilen zu wechseln.</translation>
    </message>
    <message>
        <source>Win mode</source>
        <translation>Win-Modus</translation>
    </message>
    <message>
        <source>Mac mode</source>
        <translation>Mac-Modus</translation>
    </message>
    <message>
        <source>Haptic presets</source>
        <translation>Haptik-Voreinstellungen</translation>
    </message>
    <message>
        <source>Ban/Kick warning</source>
        <translation>Warnung vor Bann/Kick</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Some games forbid Vernil Step. Turn it off to prevent being kicked or banned.</source>
        <translation>Manche Spiele verbieten Vernil Step. Schalten Sie es aus, um nicht gekickt oder gebannt zu werden.</translation>
    </message>
    <message>
        <source>Actions assigned to %1 will work only in &quot;Standard&quot; Mod Tap mode.</source>
        <translation>Aktionen auf %1 funktionieren nur im Mod-Tap-Modus „Standard“.</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Connect the dongle or switch the device to the USB mode.</source>
        <translation>Schließen Sie den Dongle an oder schalten Sie das Gerät in den USB-Modus.</translation>
    </message>
    <message>
        <source>Hold Ctrl or Alt to unselect 
the lighting effect</source>
        <translation>Strg oder Alt gedrückt halten, um den
Lichteffekt abzuwählen</translation>
    </message>
    <message>
        <source>The device does not answer as it should</source>
        <translation>Das Gerät antwortet nicht wie vorgesehen</translation>
    </message>
    <message>
        <source>It takes no changes: the program keeps writing them, less often as time goes on.</source>
        <translation>Es übernimmt keine Änderungen: Das Programm schreibt sie weiter, mit der Zeit seltener.</translation>
    </message>
    <message>
        <source>Changes made on the device itself cannot be followed: its answers do not agree.</source>
        <translation>Änderungen am Gerät selbst können nicht übernommen werden: Seine Antworten stimmen nicht überein.</translation>
    </message>
</context>
<context>
    <name>DeviceSettings</name>
    <message>
        <source>Device Settings</source>
        <translation>Geräteeinstellungen</translation>
    </message>
</context>
<context>
    <name>DeviceSleepMode_Brask</name>
    <message>
        <source>min</source>
        <translation>Min.</translation>
    </message>
</context>
<context>
    <name>DeviceView</name>
    <message>
        <source>Win default</source>
        <translation>Win Standard</translation>
    </message>
    <message>
        <source>Win FN</source>
        <translation>Win Fn</translation>
    </message>
    <message>
        <source>Mac default</source>
        <translation>Mac Standard</translation>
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
        <translation>Zusätzliche Beleuchtung</translation>
    </message>
    <message>
        <source>Dongle Color</source>
        <translation>Dongle-Farbe</translation>
    </message>
    <message>
        <source>Vorlan Logo Color</source>
        <translation>Vorlan-Logofarbe</translation>
    </message>
</context>
<context>
    <name>FirmwareDevice</name>
    <message>
        <source>Unspecified</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Prepare for update</source>
        <translation>Update vorbereiten</translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation>Firmware aktualisieren</translation>
    </message>
</context>
<context>
    <name>FirmwareHelpPopup</name>
    <message>
        <source>Your help is needed!</source>
        <translation>Ihre Hilfe ist gefragt!</translation>
    </message>
    <message>
        <source>Please unplug &amp; replug your VORLAN device.
Please repeat the firmware update process afterwards.</source>
        <translation>Bitte trennen Sie Ihr VORLAN-Gerät und schließen Sie es wieder an.
Wiederholen Sie anschließend das Firmware-Update.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The firmware image itself is the cause: repeating the update with the same image will fail the same way. Please wait for a corrected firmware before you repeat it.</source>
        <translation>Die Ursache ist das Firmware-Abbild selbst: Eine Wiederholung mit demselben Abbild schlägt genauso fehl. Bitte warten Sie auf eine korrigierte Firmware, bevor Sie es wiederholen.</translation>
    </message>
</context>
<context>
    <name>FirmwareModelChoice</name>
    <message>
        <source>Select your model</source>
        <translation>Wählen Sie Ihr Modell</translation>
    </message>
</context>
<context>
    <name>FirmwareSection</name>
    <message>
        <source>FW Version</source>
        <translation>FW-Version</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Unspecified</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>FW version status</source>
        <translation>Status der FW-Version</translation>
    </message>
    <message>
        <source>Update required</source>
        <translation>Update erforderlich</translation>
    </message>
    <message>
        <source>Not supported</source>
        <translation>Nicht unterstützt</translation>
    </message>
    <message>
        <source>Current version</source>
        <translation>Aktuelle Version</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Verfügbares Update</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>aktuell</translation>
    </message>
    <message>
        <source>Force update</source>
        <translation>Update erzwingen</translation>
    </message>
    <message>
        <source>Please, confirm the model you work with:</source>
        <translation>Bitte bestätigen Sie das Modell, mit dem Sie arbeiten:</translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation>Firmware aktualisieren</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware update</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <source>Available FW version</source>
        <translation>Verfügbare FW-Version</translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation>Firmware aktualisieren</translation>
    </message>
    <message>
        <source>Please don&apos;t interrupt the update. Keep this app open and device 
connected.</source>
        <translation>Bitte unterbrechen Sie das Update nicht. Lassen Sie die App geöffnet und das Gerät 
angeschlossen.</translation>
    </message>
</context>
<context>
    <name>HapticsHelpDialog</name>
    <message>
        <source>Distance</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Force</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Haptic pattern</source>
        <translation>Haptikmuster</translation>
    </message>
    <message>
        <source>Tick Shape</source>
        <translation>Rastform</translation>
    </message>
    <message>
        <source>Defines the shape of the tactile &quot;bump&quot; you feel with each tick of the wheel.</source>
        <translation>Bestimmt die Form des fühlbaren „Rastpunkts“ bei jeder Raste des Rads.</translation>
    </message>
    <message>
        <source>Tick Distance</source>
        <translation>Rastabstand</translation>
    </message>
    <message>
        <source>Sets how often you feel a tick as you scroll — smaller values mean more frequent bumps.</source>
        <translation>Legt fest, wie oft Sie beim Scrollen eine Raste spüren – kleinere Werte bedeuten häufigere Rastpunkte.</translation>
    </message>
    <message>
        <source>Tick Force</source>
        <translation>Raststärke</translation>
    </message>
    <message>
        <source>Controls how strong each haptic tick feels — from subtle to intense feedback.</source>
        <translation>Steuert, wie stark sich jede Raste anfühlt – von dezent bis intensiv.</translation>
    </message>
    <message>
        <source>Tick Length</source>
        <translation>Rastdauer</translation>
    </message>
    <message>
        <source>Controls duration of each haptic pulse. Affects how long each feedback event lasts.</source>
        <translation>Steuert die Dauer jedes haptischen Impulses, also wie lange jede Rückmeldung anhält.</translation>
    </message>
    <message>
        <source>Speed compensation</source>
        <translation>Geschwindigkeitsausgleich</translation>
    </message>
    <message>
        <source>Increase or decrease scroll resistance when the wheel is turned faster.</source>
        <translation>Erhöht oder verringert den Scrollwiderstand, wenn das Rad schneller gedreht wird.</translation>
    </message>
    <message>
        <source>Freewheel thresh</source>
        <translation>Freilaufschwelle</translation>
    </message>
    <message>
        <source>Speed threshold at which the wheel should begin to “freewheel.</source>
        <translation>Geschwindigkeit, ab der das Rad in den „Freilauf“ wechselt.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>HapticsPanel</name>
    <message>
        <source>Preset name</source>
        <translation>Name der Voreinstellung</translation>
    </message>
    <message>
        <source>The preset name cannot be empty!</source>
        <translation>Der Name der Voreinstellung darf nicht leer sein!</translation>
    </message>
    <message>
        <source>Tick shape</source>
        <translation>Rastform</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Rund</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>Scharf</translation>
    </message>
    <message>
        <source>Tick parameters</source>
        <translation>Rastparameter</translation>
    </message>
    <message>
        <source>Tick Distance</source>
        <translation>Rastabstand</translation>
    </message>
    <message>
        <source>Tick Force</source>
        <translation>Raststärke</translation>
    </message>
    <message>
        <source>Tick Length</source>
        <translation>Rastdauer</translation>
    </message>
    <message>
        <source>Speed Compensation</source>
        <translation>Geschwindigkeitsausgleich</translation>
    </message>
    <message>
        <source>Freewheeling</source>
        <translation>Freilauf</translation>
    </message>
    <message>
        <source>Freewheeling Threshold</source>
        <translation>Freilaufschwelle</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Reset preset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Selected preset settings will be reset to defaults</source>
        <translation>Die gewählte Voreinstellung wird auf die Standardwerte zurückgesetzt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
</context>
<context>
    <name>HapticsView</name>
    <message>
        <source>Round haptic pulses with smooth transitions</source>
        <translation>Runde haptische Impulse mit sanften Übergängen</translation>
    </message>
    <message>
        <source>Sharp haptic pulses with distinct boundaries</source>
        <translation>Scharfe haptische Impulse mit klaren Grenzen</translation>
    </message>
</context>
<context>
    <name>IActionConfiguration</name>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
</context>
<context>
    <name>IDeviceSleepMode</name>
    <message>
        <source>sec</source>
        <translation>Sek.</translation>
    </message>
    <message>
        <source>min</source>
        <translation>Min.</translation>
    </message>
</context>
<context>
    <name>ILightings</name>
    <message>
        <source>Lighting</source>
        <translation>Beleuchtung</translation>
    </message>
</context>
<context>
    <name>InoperableDevice</name>
    <message>
        <source>Complete Firmware update for your device</source>
        <translation>Firmware-Update Ihres Geräts abschließen</translation>
    </message>
    <message>
        <source>Update the firmware for your device</source>
        <translation>Firmware Ihres Geräts aktualisieren</translation>
    </message>
    <message>
        <source>Device rebooted to bootloader mode. Continue FW update?</source>
        <translation>Das Gerät wurde im Bootloader-Modus neu gestartet. Firmware-Update fortsetzen?</translation>
    </message>
    <message>
        <source>To upgrade you need to connect both, dongle and device via cable.
</source>
        <translation>Für das Update müssen Dongle und Gerät beide per Kabel angeschlossen sein.
</translation>
    </message>
    <message>
        <source>FW version of your device is not supported.
%1The device will not respond to button presses in bootloader mode.
Do you want to update to the latest version?</source>
        <translation>Die Firmware-Version Ihres Geräts wird nicht unterstützt.
%1Im Bootloader-Modus reagiert das Gerät nicht auf Tastendrücke.
Möchten Sie auf die neueste Version aktualisieren?</translation>
    </message>
    <message>
        <source>FW version of your device is not supported.
%1Do you want to update to the latest version?</source>
        <translation>Die Firmware-Version Ihres Geräts wird nicht unterstützt.
%1Möchten Sie auf die neueste Version aktualisieren?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>IsolatedDecoder</name>
    <message>
        <source>Pictures from files, imports and saved settings cannot be opened on this system: it refuses the safeguard that keeps the picture reader away from your files (%1).</source>
        <translation>Bilder aus Dateien, Importen und gespeicherten Einstellungen können auf diesem System nicht geöffnet werden: Es verweigert die Schutzmaßnahme, die den Bildleser von Ihren Dateien fernhält (%1).</translation>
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
        <translation>Strg + Esc</translation>
    </message>
    <message>
        <source>Ctrl + Alt + Del</source>
        <translation>Strg + Alt + Entf</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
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
        <translation>Leistung</translation>
    </message>
    <message>
        <source>USB Polling Rate (Dongle)</source>
        <translation>USB-Abfragerate (Dongle)</translation>
    </message>
    <message>
        <source>USB Polling Rate (Wired)</source>
        <translation>USB-Abfragerate (Kabel)</translation>
    </message>
    <message>
        <source>System shortcut key lock</source>
        <translation>Sperre für Systemtastenkürzel</translation>
    </message>
    <message>
        <source>After enabling, the selected system</source>
        <translation>Nach dem Einschalten werden die gewählten</translation>
    </message>
    <message>
        <source>shortcut keys will be disabled to avoid</source>
        <translation>Systemtastenkürzel deaktiviert, damit Sie</translation>
    </message>
    <message>
        <source>accidental out during games or</source>
        <translation>in Spielen oder bei der Arbeit nicht</translation>
    </message>
    <message>
        <source>operations.</source>
        <translation>versehentlich herausgeworfen werden.</translation>
    </message>
</context>
<context>
    <name>LightingPanel</name>
    <message>
        <source>Blinking</source>
        <translation>Blinken</translation>
    </message>
    <message>
        <source>Breathing</source>
        <translation>Atmen</translation>
    </message>
    <message>
        <source>Curve</source>
        <translation>Kurve</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Individuell</translation>
    </message>
    <message>
        <source>Radiation</source>
        <translation>Strahlen</translation>
    </message>
    <message>
        <source>Ripples</source>
        <translation>Wellenringe</translation>
    </message>
    <message>
        <source>Rolling</source>
        <translation>Rollen</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>Sine Wave</source>
        <translation>Sinuswelle</translation>
    </message>
    <message>
        <source>Single Key</source>
        <translation>Einzeltaste</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>Spektrum</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Statisch</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation>Welle</translation>
    </message>
    <message>
        <source>Rainbow</source>
        <translation>Regenbogen</translation>
    </message>
    <message>
        <source>Orvane</source>
        <translation>Orvane</translation>
    </message>
    <message>
        <source>Lightning</source>
        <translation>Blitz</translation>
    </message>
    <message>
        <source>Flame</source>
        <translation>Flamme</translation>
    </message>
    <message>
        <source>Flowing Light</source>
        <translation>Lichtfluss</translation>
    </message>
    <message>
        <source>Water Ripple</source>
        <translation>Wasserwellen</translation>
    </message>
    <message>
        <source>Star Dots</source>
        <translation>Sternpunkte</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Fließen</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Ebenen</translation>
    </message>
    <message>
        <source>Color Spring</source>
        <translation>Farbquelle</translation>
    </message>
    <message>
        <source>Silent Snow</source>
        <translation>Stiller Schnee</translation>
    </message>
    <message>
        <source>Neon</source>
        <translation>Neon</translation>
    </message>
    <message>
        <source>Radiant</source>
        <translation>Strahlend</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Schleife</translation>
    </message>
    <message>
        <source>Color Grid</source>
        <translation>Farbraster</translation>
    </message>
    <message>
        <source>Snowfall</source>
        <translation>Schneefall</translation>
    </message>
    <message>
        <source>Meteor</source>
        <translation>Meteor</translation>
    </message>
    <message>
        <source>System lighting</source>
        <translation>Systembeleuchtung</translation>
    </message>
    <message>
        <source>System Lighting is overriding your Vorlan lighting. Adjust it in you system settings.</source>
        <translation>Die Systembeleuchtung überschreibt Ihre Vorlan-Beleuchtung. Passen Sie sie in Ihren Systemeinstellungen an.</translation>
    </message>
    <message>
        <source>Audio Sync</source>
        <translation>Audio-Sync</translation>
    </message>
    <message>
        <source>Select effect</source>
        <translation>Effekt wählen</translation>
    </message>
    <message>
        <source>This function is only available in wired</source>
        <translation>Diese Funktion ist nur im Kabelmodus</translation>
    </message>
    <message>
        <source>mode.</source>
        <translation>verfügbar.</translation>
    </message>
    <message>
        <source>Lighting Color</source>
        <translation>Lichtfarbe</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Langsam</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>Interactive Effect Switch</source>
        <translation>Interaktiver Effekt</translation>
    </message>
    <message>
        <source>Lighting speed scales with mouse movement speed.</source>
        <translation>Die Lichtgeschwindigkeit folgt der Mausbewegung.</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Click keys to paint them; hold Ctrl or Alt to unpaint. An unpainted key is off and shows black; a key never painted keeps its default colour, white.</source>
        <translation>Klicken Sie auf Tasten, um sie zu färben; halten Sie Strg oder Alt gedrückt, um die Farbe zu entfernen. Eine entfärbte Taste ist aus und erscheint schwarz; eine nie gefärbte Taste behält ihre Standardfarbe Weiß.</translation>
    </message>
</context>
<context>
    <name>MacroEditor</name>
    <message>
        <source>You&apos;ve run out of space on your device</source>
        <translation>Der Speicher Ihres Geräts ist voll</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Delete Choice</source>
        <translation>Auswahl löschen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
</context>
<context>
    <name>MacroTableModel</name>
    <message>
        <source>Key</source>
        <translation>Taste</translation>
    </message>
    <message>
        <source>Delay (ms)</source>
        <translation>Pause (ms)</translation>
    </message>
</context>
<context>
    <name>MainContent</name>
    <message>
        <source>Lighting</source>
        <translation>Beleuchtung</translation>
    </message>
    <message>
        <source>User Keys</source>
        <translation>Benutzertasten</translation>
    </message>
    <message>
        <source>Vernil Step</source>
        <translation>Vernil Step</translation>
    </message>
    <message>
        <source>Haptics</source>
        <translation>Haptik</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Leistung</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Mod Tap</source>
        <translation>Mod Tap</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sound</translation>
    </message>
</context>
<context>
    <name>MainTrayIcon</name>
    <message>
        <source>The device has a critical battery level. Please plug it into a charger.</source>
        <translation>Der Akku des Geräts ist fast leer. Bitte schließen Sie es an ein Ladegerät an.</translation>
    </message>
    <message>
        <source>Zelmar v%1</source>
        <translation>Zelmar v%1</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Please open this address in a web browser:</source>
        <translation>Bitte öffnen Sie diese Adresse in einem Webbrowser:</translation>
    </message>
    <message>
        <source>No web browser found</source>
        <translation>Kein Webbrowser gefunden</translation>
    </message>
    <message>
        <source>https://www.vorlan.com/support</source>
        <translation>https://www.vorlan.com/support</translation>
    </message>
    <message>
        <source>Remove virtual</source>
        <translation>Virtuelles entfernen</translation>
    </message>
    <message>
        <source>Add virtual</source>
        <translation>Virtuelles hinzufügen</translation>
    </message>
    <message>
        <source>Image is loading</source>
        <translation>Bild wird geladen</translation>
    </message>
    <message>
        <source>Custom Audio Transmission</source>
        <translation>Eigene Audioübertragung</translation>
    </message>
    <message>
        <source>The settings cannot be saved</source>
        <translation>Die Einstellungen können nicht gespeichert werden</translation>
    </message>
    <message>
        <source>The settings are saved again</source>
        <translation>Die Einstellungen werden wieder gespeichert</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2. The program keeps trying. Until it succeeds, what you change is kept only while the program runs.</source>
        <translation>Die Datei %1 kann nicht geschrieben werden: %2. Das Programm versucht es weiter. Bis es gelingt, bleibt, was Sie ändern, nur erhalten, solange das Programm läuft.</translation>
    </message>
    <message>
        <source>Everything you changed is in the settings files.</source>
        <translation>Alles, was Sie geändert haben, steht in den Einstellungsdateien.</translation>
    </message>
    <message>
        <source>Firmware update confirmed</source>
        <translation>Firmware-Update bestätigt</translation>
    </message>
    <message>
        <source>%1 is back, running the new firmware %2: its update went through after all.</source>
        <translation>%1 ist zurück und läuft mit der neuen Firmware %2: Das Update ist also doch gelungen.</translation>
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
        <translation>Sie können die Modi an der Tastatur</translation>
    </message>
    <message>
        <source>the keyboard using %1 + %2 combination</source>
        <translation>mit der Kombination %1 + %2 wechseln</translation>
    </message>
    <message>
        <source>Actions assigned to these keys will be</source>
        <translation>Aktionen auf diesen Tasten hängen</translation>
    </message>
    <message>
        <source>affected by Mod Tap state.</source>
        <translation>vom Mod-Tap-Zustand ab.</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Keys work as normal %1.</source>
        <translation>Die Tasten funktionieren wie normale %1.</translation>
    </message>
    <message>
        <source>Arrows</source>
        <translation>Pfeile</translation>
    </message>
    <message>
        <source>Keys work as arrow keys. Instead of %1 use %2 key.</source>
        <translation>Die Tasten funktionieren als Pfeiltasten. Statt %1 verwenden Sie die Taste %2.</translation>
    </message>
    <message>
        <source>Short tap for arrows. Hold for %1.</source>
        <translation>Kurz tippen für Pfeile. Halten für %1.</translation>
    </message>
</context>
<context>
    <name>MousePerformancePanel</name>
    <message>
        <source>Performance</source>
        <translation>Leistung</translation>
    </message>
    <message>
        <source>Mouse DPI</source>
        <translation>Maus-DPI</translation>
    </message>
    <message>
        <source>DPI value varies between %1 and %2</source>
        <translation>Der DPI-Wert liegt zwischen %1 und %2</translation>
    </message>
    <message>
        <source>P%1</source>
        <translation>P%1</translation>
    </message>
    <message>
        <source>USB Polling Rate</source>
        <translation>USB-Abfragerate</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>Debounce period</source>
        <translation>Entprellzeit</translation>
    </message>
    <message>
        <source>msec</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Horizontal Scrolling</source>
        <translation>Horizontales Scrollen</translation>
    </message>
    <message>
        <source>When horizontal scrolling is on, hold the
Forward button to scroll horizontally.</source>
        <translation>Bei eingeschaltetem horizontalem Scrollen die
Vorwärtstaste halten, um seitlich zu scrollen.</translation>
    </message>
</context>
<context>
    <name>NewFirmwareDialog</name>
    <message>
        <source>Firmware Update</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <source>A new firmware %1 is available.</source>
        <translation>Eine neue Firmware %1 ist verfügbar.</translation>
    </message>
    <message>
        <source>New version</source>
        <translation>Neue Version</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>aktuell</translation>
    </message>
    <message>
        <source>Don&apos;t show for this version</source>
        <translation>Für diese Version nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>During the Firmware update the device will be inoperable. You can start the upgrade later from Device Settings.</source>
        <translation>Während des Firmware-Updates ist das Gerät nicht bedienbar. Sie können das Update später in den Geräteeinstellungen starten.</translation>
    </message>
</context>
<context>
    <name>NewFirmwareFailedDialog</name>
    <message>
        <source>Complete Firmware update for your device</source>
        <translation>Firmware-Update Ihres Geräts abschließen</translation>
    </message>
    <message>
        <source>Failed to communicate with a FW server, please check your internet
connection and try again.</source>
        <translation>Keine Verbindung zum FW-Server. Bitte prüfen Sie Ihre Internetverbindung
und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>NewSoftwareDialog</name>
    <message>
        <source>Up to date</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>New Update</source>
        <translation>Neues Update</translation>
    </message>
    <message>
        <source>Oops...</source>
        <translation>Hoppla …</translation>
    </message>
    <message>
        <source>No new updates found!</source>
        <translation>Keine neuen Updates gefunden!</translation>
    </message>
    <message>
        <source>Software downloading...</source>
        <translation>Software wird heruntergeladen …</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Etwas ist schiefgelaufen!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No update server is configured.</source>
        <translation>Es ist kein Update-Server eingerichtet.</translation>
    </message>
    <message>
        <source>The update server did not answer.</source>
        <translation>Der Update-Server hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>The update server reported an error.</source>
        <translation>Der Update-Server hat einen Fehler gemeldet.</translation>
    </message>
    <message>
        <source>The update server could not be trusted.</source>
        <translation>Dem Update-Server konnte nicht vertraut werden.</translation>
    </message>
    <message>
        <source>The update list is damaged.</source>
        <translation>Die Update-Liste ist beschädigt.</translation>
    </message>
    <message>
        <source>The download is damaged.</source>
        <translation>Der Download ist beschädigt.</translation>
    </message>
    <message>
        <source>The installer could not be started.</source>
        <translation>Das Installationsprogramm konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Checking for update...</source>
        <translation>Suche nach Updates …</translation>
    </message>
</context>
<context>
    <name>PageAbout</name>
    <message>
        <source>Website:</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>www.vorlan.com</source>
        <translation>www.vorlan.com</translation>
    </message>
    <message>
        <source>Version Number: v%1</source>
        <translation>Versionsnummer: v%1</translation>
    </message>
    <message>
        <source>Vorlan designs keyboards, mice and desk pads for people who care about their tools.</source>
        <translation>Vorlan entwickelt Tastaturen, Mäuse und Schreibtischunterlagen für Menschen, denen ihr Werkzeug wichtig ist.</translation>
    </message>
</context>
<context>
    <name>PageLanguage</name>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukrainisch</translation>
    </message>
    <message>
        <source>Chinese (China)</source>
        <translation>Chinesisch (China)</translation>
    </message>
    <message>
        <source>Chinese (Taiwan)</source>
        <translation>Chinesisch (Taiwan)</translation>
    </message>
</context>
<context>
    <name>PageShortcuts</name>
    <message>
        <source>Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Create shortcuts to switch between your profiles via the keyboard.</source>
        <translation>Erstellen Sie Tastenkürzel, um per Tastatur zwischen Ihren Profilen zu wechseln.</translation>
    </message>
    <message>
        <source>Profile Shortcuts</source>
        <translation>Profil-Tastenkürzel</translation>
    </message>
    <message>
        <source>Press at least one modifier and one character key
on the keyboard to create a shortcut.</source>
        <translation>Drücken Sie mindestens eine Modifikatortaste und eine Zeichentaste
auf der Tastatur, um ein Tastenkürzel zu erstellen.</translation>
    </message>
    <message>
        <source>Previous Profile</source>
        <translation>Vorheriges Profil</translation>
    </message>
    <message>
        <source>Next Profile</source>
        <translation>Nächstes Profil</translation>
    </message>
    <message>
        <source>Please note, that the selected shortcuts will keep this function across all your software while Zelmar is running</source>
        <translation>Bitte beachten Sie, dass die gewählten Tastenkürzel diese Funktion in allen Programmen behalten, solange Zelmar läuft</translation>
    </message>
    <message>
        <source>On Wayland, shortcuts work only in XWayland programs (most games).</source>
        <translation>Unter Wayland wirken Tastenkürzel nur in XWayland-Programmen (den meisten Spielen).</translation>
    </message>
</context>
<context>
    <name>PageTheme</name>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
</context>
<context>
    <name>PageVersionUpdate</name>
    <message>
        <source>SW Version</source>
        <translation>SW-Version</translation>
    </message>
    <message>
        <source>Current version</source>
        <translation>Aktuelle Version</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Verfügbares Update</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>aktuell</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Checking for update...</source>
        <translation>Suche nach Updates …</translation>
    </message>
    <message>
        <source>not checked yet</source>
        <translation>noch nicht geprüft</translation>
    </message>
</context>
<context>
    <name>PairingDevices</name>
    <message>
        <source>Please, keep this app open and devices connected.</source>
        <translation>Bitte lassen Sie die App geöffnet und die Geräte angeschlossen.</translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation>Ihre Hilfe ist gefragt!</translation>
    </message>
    <message>
        <source>Please unplug &amp; replug your VORLAN devices.
Please repeat the pairing process afterwards.</source>
        <translation>Bitte trennen Sie Ihre VORLAN-Geräte und schließen Sie sie wieder an.
Wiederholen Sie anschließend das Koppeln.</translation>
    </message>
    <message>
        <source>Pairing your devices</source>
        <translation>Ihre Geräte werden gekoppelt</translation>
    </message>
</context>
<context>
    <name>PairingSection</name>
    <message>
        <source> (Switch the device to the WiFi mode)</source>
        <translation> (Schalten Sie das Gerät in den WiFi-Modus)</translation>
    </message>
    <message>
        <source>Your device is paired.</source>
        <translation>Ihr Gerät ist gekoppelt.</translation>
    </message>
    <message>
        <source>Your device is not paired.
Please plug in both the device and dongle 
to pair them.</source>
        <translation>Ihr Gerät ist nicht gekoppelt.
Bitte schließen Sie Gerät und Dongle an,
um sie zu koppeln.</translation>
    </message>
    <message>
        <source>Your device is not paired. In order to pair 
a device with a dongle, please make sure 
that only ONE keyboard is connected to the system.</source>
        <translation>Ihr Gerät ist nicht gekoppelt. Um ein Gerät
mit einem Dongle zu koppeln, stellen Sie sicher,
dass nur EINE Tastatur angeschlossen ist.</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Koppeln</translation>
    </message>
</context>
<context>
    <name>PowerSavingSection</name>
    <message>
        <source>Power saving</source>
        <translation>Energiesparen</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>Ruhezustand</translation>
    </message>
    <message>
        <source>Sleep mode activates after short period of inactivity,
conserving power when the keyboard is not in use</source>
        <translation>Der Ruhezustand beginnt nach kurzer Inaktivität
und spart Energie, wenn die Tastatur nicht benutzt wird</translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation>Tiefschlaf</translation>
    </message>
    <message>
        <source>Hibernate turns off the keyboard until a key is
pressed, saving more power when you’re not using it</source>
        <translation>Der Tiefschlaf schaltet die Tastatur bis zum nächsten
Tastendruck aus und spart so noch mehr Energie</translation>
    </message>
    <message>
        <source>Low battery</source>
        <translation>Akku schwach</translation>
    </message>
    <message>
        <source>When the battery reaches the low level, the backlight
will remain active, but the mouse will flash red light every 10 minutes</source>
        <translation>Bei schwachem Akku bleibt die Hintergrundbeleuchtung
aktiv, aber die Maus blinkt alle 10 Minuten rot</translation>
    </message>
    <message>
        <source>Critical battery</source>
        <translation>Akku kritisch</translation>
    </message>
    <message>
        <source>When the battery reaches the critical level, the backlight
will be disabled, and the mouse will flash red light every 10 seconds</source>
        <translation>Bei kritischem Akkustand wird die Hintergrundbeleuchtung
abgeschaltet und die Maus blinkt alle 10 Sekunden rot</translation>
    </message>
</context>
<context>
    <name>PresetName</name>
    <message>
        <source>Basic</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Sanft</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>Präzision</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Kontrolle</translation>
    </message>
</context>
<context>
    <name>ProfilesAppModel</name>
    <message>
        <source>Executable files</source>
        <translation>Ausführbare Dateien</translation>
    </message>
</context>
<context>
    <name>ProfilesController</name>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB, more than any export of profiles.</source>
        <translation>Die Datei ist größer als %1 MB, größer als jeder Export von Profilen.</translation>
    </message>
    <message>
        <source>The file is not an export of profiles, or it is damaged.</source>
        <translation>Die Datei ist kein Export von Profilen, oder sie ist beschädigt.</translation>
    </message>
    <message>
        <source>The file was changed after it was exported.</source>
        <translation>Die Datei wurde nach dem Export verändert.</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; links %2 programs, more than %3.</source>
        <translation>Das Profil „%1“ verknüpft %2 Programme, mehr als %3.</translation>
    </message>
    <message>
        <source>The file holds more than a profile keeps (%1: %2).</source>
        <translation>Die Datei enthält mehr, als ein Profil aufnimmt (%1: %2).</translation>
    </message>
    <message>
        <source>The file holds what no export of profiles holds (%1: %2).</source>
        <translation>Die Datei enthält, was kein Export von Profilen enthält (%1: %2).</translation>
    </message>
    <message>
        <source>The file nests its settings deeper than the settings file can hold.</source>
        <translation>Die Datei verschachtelt ihre Einstellungen tiefer, als die Einstellungsdatei fassen kann.</translation>
    </message>
    <message>
        <source>With these profiles the settings file would grow past %1 MB.</source>
        <translation>Mit diesen Profilen würde die Einstellungsdatei größer als %1 MB.</translation>
    </message>
    <message>
        <source>Another file of profiles is being imported.</source>
        <translation>Eine andere Profildatei wird gerade importiert.</translation>
    </message>
</context>
<context>
    <name>ProfilesMenu</name>
    <message>
        <source>import</source>
        <translation>importiert</translation>
    </message>
    <message>
        <source>export</source>
        <translation>exportiert</translation>
    </message>
    <message>
        <source>Select file to import</source>
        <translation>Datei zum Importieren wählen</translation>
    </message>
    <message>
        <source>Select file to export</source>
        <translation>Datei zum Exportieren wählen</translation>
    </message>
    <message>
        <source>Please choose an image</source>
        <translation>Bitte wählen Sie ein Bild</translation>
    </message>
    <message>
        <source>Please choose an app</source>
        <translation>Bitte wählen Sie eine App</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>Bilddateien</translation>
    </message>
    <message>
        <source>ZEL profile files</source>
        <translation>ZEL-Profildateien</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Import profiles</source>
        <translation>Profile importieren</translation>
    </message>
    <message>
        <source>Export profiles</source>
        <translation>Profile exportieren</translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation>Ihre Hilfe ist gefragt!</translation>
    </message>
    <message>
        <source>Failed to %1 profiles. Please check the file and try again.</source>
        <translation>Die Profile konnten nicht %1 werden. Bitte prüfen Sie die Datei und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>This picture cannot be opened</source>
        <translation>Dieses Bild kann nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>SOCDHelpDialog</name>
    <message>
        <source>Vernil step description</source>
        <translation>So funktioniert Vernil Step</translation>
    </message>
    <message>
        <source>Vernil step OFF</source>
        <translation>Vernil Step AUS</translation>
    </message>
    <message>
        <source>Vernil step ON</source>
        <translation>Vernil Step EIN</translation>
    </message>
    <message>
        <source>Standard gaming keyboards cancel out opposing inputs (like A + D), causing your
character to stop until one key is released. Vernil Step prioritizes your last input.
This allows you to change directions instantly without releasing the previous key,
ensuring fluid movement during combat.</source>
        <translation>Übliche Gaming-Tastaturen heben gegensätzliche Eingaben (wie A + D) auf, sodass Ihre
Figur stehen bleibt, bis eine Taste losgelassen wird. Vernil Step bevorzugt Ihre letzte Eingabe.
So wechseln Sie die Richtung sofort, ohne die vorige Taste loszulassen,
und bleiben im Kampf in flüssiger Bewegung.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>SOCDListModel</name>
    <message>
        <source>Later input priority</source>
        <translation>Letzte Eingabe</translation>
    </message>
    <message>
        <source>Absolute priority</source>
        <translation>Absoluter Vorrang</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Neutral</translation>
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
        <translation>Mit %1 + %2 können Sie
die Funktion ein- und ausschalten</translation>
    </message>
    <message>
        <source>Vernil step is turned off. </source>
        <translation>Vernil Step ist ausgeschaltet. </translation>
    </message>
    <message>
        <source>Turn on the toggle above, or press %2 + %3 to get started.</source>
        <translation>Schalten Sie oben den Schalter ein oder drücken Sie %2 + %3, um zu beginnen.</translation>
    </message>
    <message>
        <source>Keys combinations (%1/%2)</source>
        <translation>Tastenkombinationen (%1/%2)</translation>
    </message>
    <message>
        <source>Select a slot to reassign</source>
        <translation>Platz zum Neuzuweisen wählen</translation>
    </message>
    <message>
        <source>Priority key</source>
        <translation>Vorrangtaste</translation>
    </message>
    <message>
        <source>Later input priority</source>
        <translation>Letzte Eingabe</translation>
    </message>
    <message>
        <source>Last pressed key has priority. On release, the previous key resumes.</source>
        <translation>Die zuletzt gedrückte Taste hat Vorrang. Beim Loslassen gilt wieder die vorige Taste.</translation>
    </message>
    <message>
        <source>Absolute priority</source>
        <translation>Absoluter Vorrang</translation>
    </message>
    <message>
        <source>If both keys are pressed, the selected key has priority.</source>
        <translation>Sind beide Tasten gedrückt, hat die gewählte Taste Vorrang.</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Neutral</translation>
    </message>
    <message>
        <source>If both keys are pressed, neither activates.</source>
        <translation>Sind beide Tasten gedrückt, wird keine ausgelöst.</translation>
    </message>
    <message>
        <source>How it works</source>
        <translation>So funktioniert es</translation>
    </message>
</context>
<context>
    <name>SOCDReassignSlot</name>
    <message>
        <source>Click to reassign</source>
        <translation>Zum Neuzuweisen klicken</translation>
    </message>
    <message>
        <source>Select a new key</source>
        <translation>Neue Taste wählen</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>SW Version</source>
        <translation>SW-Version</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>SettingsSetAside</name>
    <message>
        <source>To get your profiles back, import a file you exported them to with &quot;Import profiles&quot; in the profiles menu. To get every setting back, close the program and put a backup copy of the settings file in its place:</source>
        <translation>Um Ihre Profile zurückzuholen, importieren Sie eine Datei, in die Sie sie exportiert haben, mit „Profile importieren“ im Profilmenü. Um alle Einstellungen zurückzuholen, schließen Sie das Programm und legen Sie eine Sicherungskopie der Einstellungsdatei an ihre Stelle:</translation>
    </message>
    <message>
        <source>To get it back, close the program and put a backup copy of the file in its place:</source>
        <translation>Um sie zurückzuholen, schließen Sie das Programm und legen Sie eine Sicherungskopie der Datei an ihre Stelle:</translation>
    </message>
    <message>
        <source>Your profiles could not be read: the settings file was changed outside the program. The program started with one new profile. The old profiles are kept unchanged under the key &quot;%1&quot; in:</source>
        <translation>Ihre Profile konnten nicht gelesen werden: Die Einstellungsdatei wurde außerhalb des Programms verändert. Das Programm startete mit einem neuen Profil. Die alten Profile sind unverändert unter dem Schlüssel „%1“ aufbewahrt in:</translation>
    </message>
    <message>
        <source>To get them back, import a file you exported them to with &quot;Import profiles&quot; in the profiles menu, or close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation>Um sie zurückzuholen, importieren Sie eine Datei, in die Sie sie exportiert haben, mit „Profile importieren“ im Profilmenü, oder schließen Sie das Programm, machen Sie die Änderung an der Datei rückgängig und legen Sie den aufbewahrten Wert wieder unter den Schlüssel „%1“.</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; could not be read: the settings file was changed outside the program. The program started with their defaults. The old value is kept unchanged under the key &quot;%2&quot; in:</source>
        <translation>Die Einstellungen „%1“ konnten nicht gelesen werden: Die Einstellungsdatei wurde außerhalb des Programms verändert. Das Programm startete mit ihren Standardwerten. Der alte Wert ist unverändert unter dem Schlüssel „%2“ aufbewahrt in:</translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation>Um ihn zurückzuholen, schließen Sie das Programm, machen Sie die Änderung an der Datei rückgängig und legen Sie den aufbewahrten Wert wieder unter den Schlüssel „%1“.</translation>
    </message>
    <message>
        <source>Some settings could not be read</source>
        <translation>Einige Einstellungen konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Some profiles could not be read (%1), so the program started without them: %2. All profiles as they were are kept unchanged under the key &quot;%3&quot; in:</source>
        <translation>Einige Profile konnten nicht gelesen werden (%1), daher startete das Programm ohne sie: %2. Alle Profile sind so, wie sie waren, unverändert unter dem Schlüssel „%3“ aufbewahrt in:</translation>
    </message>
    <message>
        <source>Your profiles could not be read (%1). The program started with one new profile. The old profiles are kept unchanged under the key &quot;%2&quot; in:</source>
        <translation>Ihre Profile konnten nicht gelesen werden (%1). Das Programm startete mit einem neuen Profil. Die alten Profile sind unverändert unter dem Schlüssel „%2“ aufbewahrt in:</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of device %2 in the profile &quot;%3&quot; could not be read (%4). The program uses their defaults. The old value is kept beside them in that profile, under the key &quot;%5&quot;, in:</source>
        <translation>Die Einstellungen „%1“ des Geräts %2 im Profil „%3“ konnten nicht gelesen werden (%4). Das Programm verwendet ihre Standardwerte. Der alte Wert ist daneben in diesem Profil unter dem Schlüssel „%5“ aufbewahrt in:</translation>
    </message>
    <message>
        <source>The file %1 could not be read%2 and could not be moved aside. The program started without what it holds, and does not write that file while it runs, so nothing in it is lost. The file is:</source>
        <translation>Die Datei %1 konnte nicht gelesen werden%2 und auch nicht beiseitegelegt werden. Das Programm startete ohne ihren Inhalt und schreibt diese Datei nicht, solange es läuft; so geht nichts darin verloren. Die Datei ist:</translation>
    </message>
    <message>
        <source>To use it again, close the program, make the file readable for you, or move it away to start anew, and start the program again.</source>
        <translation>Um sie wieder zu verwenden, schließen Sie das Programm, machen Sie die Datei für sich lesbar oder verschieben Sie sie, um neu zu beginnen, und starten Sie das Programm erneut.</translation>
    </message>
    <message>
        <source>The settings file could not be read%1, so the program started with its default settings and one new profile. The file was kept unchanged as:</source>
        <translation>Die Einstellungsdatei konnte nicht gelesen werden%1, daher startete das Programm mit den Standardeinstellungen und einem neuen Profil. Die Datei wurde unverändert aufbewahrt als:</translation>
    </message>
    <message>
        <source>The file %1 could not be read%2, so the program started without what it held. The file was kept unchanged as:</source>
        <translation>Die Datei %1 konnte nicht gelesen werden%2, daher startete das Programm ohne ihren Inhalt. Die Datei wurde unverändert aufbewahrt als:</translation>
    </message>
    <message>
        <source>Part of the settings file could not be read: &quot;%1&quot; does not hold what the program stores there. The program started without what it held. It is kept unchanged under the key &quot;%2&quot; in:</source>
        <translation>Ein Teil der Einstellungsdatei konnte nicht gelesen werden: „%1“ enthält nicht, was das Programm dort speichert. Das Programm startete ohne diesen Inhalt. Er ist unverändert unter dem Schlüssel „%2“ aufbewahrt in:</translation>
    </message>
    <message>
        <source>The settings of the device %1 could not be read: the settings file was changed outside the program. The device starts with its defaults. They are kept unchanged under the key &quot;%2&quot; of &quot;devices&quot; in:</source>
        <translation>Die Einstellungen des Geräts %1 konnten nicht gelesen werden: Die Einstellungsdatei wurde außerhalb des Programms verändert. Das Gerät startet mit seinen Standardwerten. Die Einstellungen sind unverändert unter dem Schlüssel „%2“ von „devices“ aufbewahrt in:</translation>
    </message>
    <message>
        <source>To get them back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation>Um sie zurückzuholen, schließen Sie das Programm, machen Sie die Änderung an der Datei rückgängig und legen Sie den aufbewahrten Wert wieder unter den Schlüssel „%1“.</translation>
    </message>
    <message>
        <source>The record of what the device %1 still had to be sent could not be read, so the program sends the device all of its settings again. The record is kept unchanged under the key &quot;%2&quot; of that device in:</source>
        <translation>Die Aufzeichnung dessen, was dem Gerät %1 noch gesendet werden musste, konnte nicht gelesen werden; daher sendet das Programm dem Gerät alle seine Einstellungen erneut. Die Aufzeichnung ist unverändert unter dem Schlüssel „%2“ dieses Geräts aufbewahrt in:</translation>
    </message>
    <message>
        <source>Nothing needs to be done.</source>
        <translation>Sie müssen nichts tun.</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of the device %2 in the profile &quot;%3&quot; could not be read: the settings file was changed outside the program. The device took their defaults in that profile. The old value is kept unchanged beside them, under the key &quot;%4&quot;, in:</source>
        <translation>Die Einstellungen „%1“ des Geräts %2 im Profil „%3“ konnten nicht gelesen werden: Die Einstellungsdatei wurde außerhalb des Programms verändert. Das Gerät übernahm in diesem Profil die Standardwerte. Der alte Wert ist unverändert daneben unter dem Schlüssel „%4“ aufbewahrt in:</translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot; of that device in that profile.</source>
        <translation>Um ihn zurückzuholen, schließen Sie das Programm, machen Sie die Änderung an der Datei rückgängig und legen Sie den aufbewahrten Wert wieder unter den Schlüssel „%1“ dieses Geräts in diesem Profil.</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of the device %2 could not be read: the settings file was changed outside the program. The device took their defaults. The old value is kept unchanged under the key &quot;%3&quot; of that device in:</source>
        <translation>Die Einstellungen „%1“ des Geräts %2 konnten nicht gelesen werden: Die Einstellungsdatei wurde außerhalb des Programms verändert. Das Gerät übernahm die Standardwerte. Der alte Wert ist unverändert unter dem Schlüssel „%3“ dieses Geräts aufbewahrt in:</translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot; of that device.</source>
        <translation>Um ihn zurückzuholen, schließen Sie das Programm, machen Sie die Änderung an der Datei rückgängig und legen Sie den aufbewahrten Wert wieder unter den Schlüssel „%1“ dieses Geräts.</translation>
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
        <translation>Seitenlicht</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate</name>
    <message>
        <source>Update available</source>
        <translation>Update verfügbar</translation>
    </message>
    <message>
        <source>A new version of Software is available!</source>
        <translation>Eine neue Softwareversion ist verfügbar!</translation>
    </message>
    <message>
        <source>New version</source>
        <translation>Neue Version</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>aktuell</translation>
    </message>
    <message>
        <source>What’s New?</source>
        <translation>Was ist neu?</translation>
    </message>
    <message>
        <source>Don&apos;t show for this version</source>
        <translation>Für diese Version nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>The installer will be downloaded and the app will be closed during the installation.%1</source>
        <translation>Das Installationsprogramm wird heruntergeladen und die App während der Installation geschlossen.%1</translation>
    </message>
    <message>
        <source>&lt;br/&gt;You can do this later in &lt;span style=&quot;color:%1&quot;&gt;Settings &gt; Software version&lt;/span&gt;.</source>
        <translation>&lt;br/&gt;Sie können dies später unter &lt;span style=&quot;color:%1&quot;&gt;Einstellungen &gt; SW-Version&lt;/span&gt; tun.</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Jetzt aktualisieren</translation>
    </message>
</context>
<context>
    <name>SoundPanel</name>
    <message>
        <source>Silk Tone</source>
        <translation>Seidenton</translation>
    </message>
    <message>
        <source>Step Echo</source>
        <translation>Schrittecho</translation>
    </message>
    <message>
        <source>Iron Clack</source>
        <translation>Eisenklacken</translation>
    </message>
    <message>
        <source>Lyre Click</source>
        <translation>Leierklick</translation>
    </message>
    <message>
        <source>Horn Call</source>
        <translation>Hornruf</translation>
    </message>
    <message>
        <source>Pond Croak</source>
        <translation>Teichquaken</translation>
    </message>
    <message>
        <source>Toy Squeak</source>
        <translation>Spielzeugquietschen</translation>
    </message>
    <message>
        <source>Cheeky Pop</source>
        <translation>Freches Ploppen</translation>
    </message>
    <message>
        <source>Custom 1</source>
        <translation>Eigener Sound 1</translation>
    </message>
    <message>
        <source>Custom 2</source>
        <translation>Eigener Sound 2</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Select predefined sound</source>
        <translation>Vordefinierten Sound wählen</translation>
    </message>
    <message>
        <source>Upload your personal sound</source>
        <translation>Eigenen Sound hochladen</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>Duration Limit Exceeded</source>
        <translation>Maximale Dauer überschritten</translation>
    </message>
    <message>
        <source>Unsupported File Format</source>
        <translation>Nicht unterstütztes Dateiformat</translation>
    </message>
    <message>
        <source>The file you uploaded isn&apos;t supported. Please make sure your file is in .wav format and try again.</source>
        <translation>Die hochgeladene Datei wird nicht unterstützt. Bitte verwenden Sie eine Datei im .wav-Format und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Please choose a file</source>
        <translation>Bitte wählen Sie eine Datei</translation>
    </message>
    <message>
        <source>WAV file</source>
        <translation>WAV-Datei</translation>
    </message>
    <message>
        <source>Key sounds are off. Turn on the switch above to choose or upload a sound.</source>
        <translation>Tastentöne sind aus. Schalten Sie den Schalter oben ein, um einen Ton zu wählen oder hochzuladen.</translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation>Audiodateien</translation>
    </message>
    <message>
        <source>The audio file duration cannot exceed 0.46 seconds.</source>
        <translation>Die Audiodatei darf höchstens 0,46 Sekunden lang sein.</translation>
    </message>
    <message>
        <source>The audio file you uploaded exceeds the maximum allowed duration of 0.46 seconds.</source>
        <translation>Die hochgeladene Audiodatei ist länger als die erlaubten 0,46 Sekunden.</translation>
    </message>
</context>
<context>
    <name>ZelAudioSyncDialog</name>
    <message>
        <source>Dancing Notes</source>
        <translation>Tanzende Noten</translation>
    </message>
    <message>
        <source>Surging Sound Waves</source>
        <translation>Wogende Schallwellen</translation>
    </message>
    <message>
        <source>Angel Wings</source>
        <translation>Engelsflügel</translation>
    </message>
    <message>
        <source>Blossoming Heart</source>
        <translation>Erblühendes Herz</translation>
    </message>
    <message>
        <source>Audio Sync Settings</source>
        <translation>Audio-Sync-Einstellungen</translation>
    </message>
    <message>
        <source>Works only when the application is running.</source>
        <translation>Funktioniert nur, solange die Anwendung läuft.</translation>
    </message>
    <message>
        <source>When audio is detected on your PC, the keyboard switches to a dynamic lighting animation, then returns to your selected lighting effect once sound stops.</source>
        <translation>Wenn auf Ihrem PC Audio erkannt wird, wechselt die Tastatur zu einer dynamischen Lichtanimation und kehrt zu Ihrem gewählten Lichteffekt zurück, sobald der Ton endet.</translation>
    </message>
    <message>
        <source>Select style:</source>
        <translation>Stil wählen:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>ZelAudioSyncProblem</name>
    <message>
        <source>The music cannot be heard</source>
        <translation>Die Musik ist nicht zu hören</translation>
    </message>
    <message>
        <source>No sound server is running (PulseAudio or PipeWire), so the sound of this computer cannot be listened to. Start one, then switch Audio Sync off and on again.</source>
        <translation>Es läuft kein Soundserver (PulseAudio oder PipeWire), daher kann der Ton dieses Computers nicht abgehört werden. Starten Sie einen und schalten Sie Audio-Sync dann aus und wieder ein.</translation>
    </message>
    <message>
        <source>The sound server has no output to listen to. Choose a sound output, then switch Audio Sync off and on again.</source>
        <translation>Der Soundserver hat keine Ausgabe, die abgehört werden kann. Wählen Sie eine Tonausgabe und schalten Sie Audio-Sync dann aus und wieder ein.</translation>
    </message>
    <message>
        <source>Listening to the sound of this computer failed. Switch Audio Sync off and on again to retry.</source>
        <translation>Das Abhören des Tons dieses Computers ist fehlgeschlagen. Schalten Sie Audio-Sync aus und wieder ein, um es erneut zu versuchen.</translation>
    </message>
</context>
<context>
    <name>ZelColorPickerDialog</name>
    <message>
        <source>Color Picker</source>
        <translation>Farbwähler</translation>
    </message>
    <message>
        <source>Rainbow Colors</source>
        <translation>Regenbogenfarben</translation>
    </message>
    <message>
        <source>Customized Color</source>
        <translation>Eigene Farbe</translation>
    </message>
    <message>
        <source>Color Preview</source>
        <translation>Farbvorschau</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add to Favorite</source>
        <translation>Zu Favoriten</translation>
    </message>
    <message>
        <source>Please choose a cell</source>
        <translation>Bitte wählen Sie ein Feld</translation>
    </message>
    <message>
        <source>Favorite Colors</source>
        <translation>Lieblingsfarben</translation>
    </message>
    <message>
        <source>Import favorite colors</source>
        <translation>Lieblingsfarben importieren</translation>
    </message>
    <message>
        <source>Export favorite colors</source>
        <translation>Lieblingsfarben exportieren</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Import warning!</source>
        <translation>Importwarnung!</translation>
    </message>
    <message>
        <source>Please note that the imported colors will overwrite the existing ones. Do you want to proceed?</source>
        <translation>Die importierten Farben überschreiben die vorhandenen. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation>Ihre Hilfe ist gefragt!</translation>
    </message>
    <message>
        <source>Failed to %1 favorite colors. Please check the file and try again.</source>
        <translation>Die Lieblingsfarben konnten nicht %1 werden. Bitte prüfen Sie die Datei und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Select file to export</source>
        <translation>Datei zum Exportieren wählen</translation>
    </message>
    <message>
        <source>Select file to import</source>
        <translation>Datei zum Importieren wählen</translation>
    </message>
    <message>
        <source>ZEL favorite colors files</source>
        <translation>ZEL-Lieblingsfarbendateien</translation>
    </message>
    <message>
        <source>export</source>
        <translation>exportiert</translation>
    </message>
    <message>
        <source>import</source>
        <translation>importiert</translation>
    </message>
    <message>
        <source>Favorite colors exported</source>
        <translation>Lieblingsfarben exportiert</translation>
    </message>
    <message>
        <source>The favorite colors were written to &quot;%1&quot;.</source>
        <translation>Die Lieblingsfarben wurden in „%1“ gespeichert.</translation>
    </message>
</context>
<context>
    <name>ZelCropDialog</name>
    <message>
        <source>Image settings</source>
        <translation>Bildeinstellungen</translation>
    </message>
    <message>
        <source>Lock to display aspect ratio</source>
        <translation>Seitenverhältnis des Displays beibehalten</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Use full image</source>
        <translation>Ganzes Bild verwenden</translation>
    </message>
</context>
<context>
    <name>ZelDongleAttentionTag</name>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
</context>
<context>
    <name>ZelFwAttention</name>
    <message>
        <source>ATTENTION: Please make sure to select the correct device! Flashing your device with a wrong firmware can put it into a permanently unusable state.</source>
        <translation>ACHTUNG: Bitte wählen Sie unbedingt das richtige Gerät! Eine falsche Firmware kann Ihr Gerät dauerhaft unbrauchbar machen.</translation>
    </message>
</context>
<context>
    <name>ZelImageButton</name>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
</context>
<context>
    <name>ZelLinkedAppButton</name>
    <message>
        <source>The app was deleted or moved from its previous location.</source>
        <translation>Die App wurde gelöscht oder von ihrem bisherigen Ort verschoben.</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Do you want to unlink %1 from %2?</source>
        <translation>Möchten Sie die Verknüpfung von %1 mit %2 aufheben?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>ZelMacroRecordingButton</name>
    <message>
        <source>Stop Recording</source>
        <translation>Aufnahme beenden</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Aufnahme starten</translation>
    </message>
</context>
<context>
    <name>ZelMain</name>
    <message>
        <source>The program is already running, but it does not answer. Close it from its tray icon or end it in your system&apos;s task manager, then start it again.</source>
        <translation>Das Programm läuft bereits, antwortet aber nicht. Schließen Sie es über sein Symbol im Infobereich oder beenden Sie es im Task-Manager Ihres Systems und starten Sie es dann erneut.</translation>
    </message>
</context>
<context>
    <name>ZelPopup</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ZelProfileButton</name>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>ZelProfileDialog</name>
    <message>
        <source>Failed to link the executable. The file doesn&apos;t contain a valid path to the installation folder.</source>
        <translation>Die Anwendung konnte nicht verknüpft werden. Die Datei enthält keinen gültigen Pfad zum Installationsordner.</translation>
    </message>
    <message>
        <source>%1 is already connected to this profile.</source>
        <translation>%1 ist bereits mit diesem Profil verknüpft.</translation>
    </message>
    <message>
        <source>(Copy)</source>
        <translation>(Kopie)</translation>
    </message>
    <message>
        <source>Add new profile</source>
        <translation>Neues Profil hinzufügen</translation>
    </message>
    <message>
        <source>Edit profile</source>
        <translation>Profil bearbeiten</translation>
    </message>
    <message>
        <source>Duplicate profile</source>
        <translation>Profil duplizieren</translation>
    </message>
    <message>
        <source>Delete profile</source>
        <translation>Profil löschen</translation>
    </message>
    <message>
        <source>The profile name cannot be empty!</source>
        <translation>Der Profilname darf nicht leer sein!</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the profile %1?</source>
        <translation>Möchten Sie das Profil %1 wirklich entfernen?</translation>
    </message>
    <message>
        <source>This action cannot be undone.</source>
        <translation>Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Linked Applications</source>
        <translation>Verknüpfte Anwendungen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>There are unsaved changes. Do you want to quit and discard them?</source>
        <translation>Es gibt ungespeicherte Änderungen. Möchten Sie beenden und sie verwerfen?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already connected to profile %2 Do you want to assign it to this profile instead?</source>
        <translation>„%1“ ist bereits mit dem Profil %2 verknüpft. Möchten Sie es stattdessen diesem Profil zuweisen?</translation>
    </message>
    <message>
        <source>On Wayland, only XWayland programs (most games) switch profiles.</source>
        <translation>Unter Wayland wechseln nur XWayland-Programme (die meisten Spiele) das Profil.</translation>
    </message>
</context>
<context>
    <name>ZelShortcutInput</name>
    <message>
        <source>e.g. %1 + %2</source>
        <translation>z. B. %1 + %2</translation>
    </message>
    <message>
        <source>Invalid key combination</source>
        <translation>Ungültige Tastenkombination</translation>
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
        <translation>Bitte Text eingeben (max. 1000 Zeichen)</translation>
    </message>
</context>
</TS>
