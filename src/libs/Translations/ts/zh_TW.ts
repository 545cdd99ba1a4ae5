<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name>ActionsContent</name>
    <message>
        <source>Create</source>
        <translation>建立</translation>
    </message>
</context>
<context>
    <name>ActionsDefaultContent</name>
    <message>
        <source>Create a new User Key</source>
        <translation>建立新的使用者按鍵</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>建立</translation>
    </message>
</context>
<context>
    <name>ActionsEditor</name>
    <message>
        <source>Map</source>
        <translation>對應</translation>
    </message>
    <message>
        <source>Macro</source>
        <translation>巨集</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>Funcs</source>
        <translation>功能</translation>
    </message>
    <message>
        <source>Left Key</source>
        <translation>左鍵</translation>
    </message>
    <message>
        <source>Middle Key</source>
        <translation>中鍵</translation>
    </message>
    <message>
        <source>Right Key</source>
        <translation>右鍵</translation>
    </message>
    <message>
        <source>Key 5 (Forward)</source>
        <translation>按鍵 5（前進）</translation>
    </message>
    <message>
        <source>Key 4 (Back)</source>
        <translation>按鍵 4（返回）</translation>
    </message>
    <message>
        <source>Profile Key</source>
        <translation>設定檔鍵</translation>
    </message>
    <message>
        <source>DPI Key</source>
        <translation>DPI 鍵</translation>
    </message>
    <message>
        <source>You&apos;ve run out of space on your device. To continue, please delete some Actions or Macros.</source>
        <translation>裝置儲存空間已滿。若要繼續，請刪除一些動作或巨集。</translation>
    </message>
    <message>
        <source>Please define one of the available keys</source>
        <translation>請指定一個可用的按鍵</translation>
    </message>
    <message>
        <source>Keyboard key</source>
        <translation>鍵盤按鍵</translation>
    </message>
    <message>
        <source>Mouse button</source>
        <translation>滑鼠按鍵</translation>
    </message>
    <message>
        <source>Unreleased buttons detected, this may
cause infinite key presses</source>
        <translation>偵測到未放開的按鍵，
可能導致按鍵被無限觸發</translation>
    </message>
    <message>
        <source>Recording Settings</source>
        <translation>錄製設定</translation>
    </message>
    <message>
        <source>Fixed Time</source>
        <translation>固定時間</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>Mouse Basic Keys</source>
        <translation>滑鼠基本按鍵</translation>
    </message>
    <message>
        <source>On Wayland, text goes only into XWayland programs (most games).</source>
        <translation>在 Wayland 下，文字只會輸入到 XWayland 程式（大多數遊戲）中。</translation>
    </message>
    <message>
        <source>Every key you press goes into the macro until you click &quot;%1&quot;.</source>
        <translation>在點擊「%1」之前，按下的每個鍵都會錄入巨集。</translation>
    </message>
</context>
<context>
    <name>ActionsPanel</name>
    <message>
        <source>User Keys</source>
        <translation>使用者按鍵</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>The firmware version of your device is not supported.</source>
        <translation>不支援您裝置的韌體版本。</translation>
    </message>
    <message>
        <source>
You can update it via the Device Settings.</source>
        <translation>
您可以在「裝置設定」中更新。</translation>
    </message>
</context>
<context>
    <name>DeviceDisplayPanel</name>
    <message>
        <source>Image formats: JPG, JPEG, PNG, BMP</source>
        <translation>圖片格式：JPG、JPEG、PNG、BMP</translation>
    </message>
    <message>
        <source>Please choose an image</source>
        <translation>請選擇圖片</translation>
    </message>
    <message>
        <source>or animation</source>
        <translation>或動畫</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>圖片檔案</translation>
    </message>
    <message>
        <source>Main screen</source>
        <translation>主畫面</translation>
    </message>
    <message>
        <source>Boot</source>
        <translation>開機畫面</translation>
    </message>
    <message>
        <source>This function is applied regardless of profiles</source>
        <translation>此功能的設定不隨設定檔改變</translation>
    </message>
    <message>
        <source>Default animation.</source>
        <translation>預設動畫。</translation>
    </message>
    <message>
        <source>Default image. Status icons will
be shown only when it is set.</source>
        <translation>預設圖片。僅在使用預設圖片時
才會顯示狀態圖示。</translation>
    </message>
    <message>
        <source>Opening the picture...</source>
        <translation>正在開啟圖片...</translation>
    </message>
    <message>
        <source>This picture cannot be opened</source>
        <translation>無法開啟此圖片</translation>
    </message>
</context>
<context>
    <name>DeviceInfoText</name>
    <message>
        <source>The dongle provides wireless connectivity but cannot be configured.
Use the USB cable for device customization.</source>
        <translation>接收器提供無線連線，但無法進行設定。
若要自訂裝置，請使用 USB 線連接。</translation>
    </message>
    <message>
        <source>A new firmware for %1 is available. You can update it via the “Device Settings”.</source>
        <translation>%1 有新韌體可用。您可以在「裝置設定」中更新。</translation>
    </message>
    <message>
        <source>Please connect the %1
via USB cable to configure it.</source>
        <translation>請使用 USB 線連接 %1
以進行設定。</translation>
    </message>
</context>
<context>
    <name>DeviceNotDetected</name>
    <message>
        <source>No Vorlan device detected</source>
        <translation>未偵測到 Vorlan 裝置</translation>
    </message>
    <message>
        <source>Please make sure that the application supports your device, then check</source>
        <translation>請確認本應用程式支援您的裝置，然後檢查</translation>
    </message>
    <message>
        <source>the USB connection between the device and computer and ensure that</source>
        <translation>裝置與電腦之間的 USB 連線，並確保</translation>
    </message>
    <message>
        <source>it is firmly attached to the USB port.</source>
        <translation>裝置已牢固插入 USB 連接埠。</translation>
    </message>
    <message>
        <source>Supported devices:</source>
        <translation>支援的裝置：</translation>
    </message>
    <message>
        <source>www.vorlan.com</source>
        <translation>www.vorlan.com</translation>
    </message>
    <message>
        <source>A Vorlan device was found, but you may not open it</source>
        <translation>找到了 Vorlan 裝置，但您無權開啟它</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已複製</translation>
    </message>
    <message>
        <source>Its USB connection belongs to another user: the udev rules that give it to you are not installed or not applied yet. Install them with these two commands in a terminal; the device then appears by itself.</source>
        <translation>其 USB 連線屬於另一位使用者：將其分配給您的 udev 規則尚未安裝或尚未生效。請在終端機中以下列兩個指令安裝；之後裝置會自動出現。</translation>
    </message>
    <message>
        <source>Its USB connection belongs to another user: the udev rules that give it to you are not installed or not applied yet. Install them with these two commands in a terminal, in the folder of the program&apos;s source code; the device then appears by itself.</source>
        <translation>其 USB 連線屬於另一位使用者：將其分配給您的 udev 規則尚未安裝或尚未生效。請在程式原始碼所在資料夾中開啟終端機，以下列兩個指令安裝；之後裝置會自動出現。</translation>
    </message>
</context>
<context>
    <name>DevicePanel</name>
    <message>
        <source>The battery is low, your lightings are turned off!
To see lightings on your device connect it with USB</source>
        <translation>電量不足，燈效已關閉！
若要顯示燈效，請透過 USB 連接裝置</translation>
    </message>
    <message>
        <source>KB Settings</source>
        <translation>裝置設定</translation>
    </message>
    <message>
        <source>Hardware Profiles</source>
        <translation>內建設定檔</translation>
    </message>
    <message>
        <source>Press %1 + %2 to switch between HW profiles.</source>
        <translation>按 %1 + %2 切換內建設定檔。</translation>
    </message>
    <message>
        <source>Win mode</source>
        <translation>Win 模式</translation>
    </message>
    <message>
        <source>Mac mode</source>
        <translation>Mac 模式</translation>
    </message>
    <message>
        <source>Haptic presets</source>
        <translation>觸感預設</translation>
    </message>
    <message>
        <source>Ban/Kick warning</source>
        <translation>停權／踢出警告</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Some games forbid Vernil Step. Turn it off to prevent being kicked or banned.</source>
        <translation>部分遊戲禁止使用 Vernil Step。請將其關閉，以免被踢出或停權。</translation>
    </message>
    <message>
        <source>Actions assigned to %1 will work only in &quot;Standard&quot; Mod Tap mode.</source>
        <translation>指派給 %1 的動作僅在 Mod Tap 的「標準」模式下有效。</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Connect the dongle or switch the device to the USB mode.</source>
        <translation>請連接接收器，或將裝置切換到 USB 模式。</translation>
    </message>
    <message>
        <source>Hold Ctrl or Alt to unselect 
the lighting effect</source>
        <translation>按住 Ctrl 或 Alt 可取消
選擇燈效</translation>
    </message>
    <message>
        <source>The device does not answer as it should</source>
        <translation>裝置未按預期回應</translation>
    </message>
    <message>
        <source>It takes no changes: the program keeps writing them, less often as time goes on.</source>
        <translation>裝置不接受變更：程式會繼續寫入，但間隔會逐漸變長。</translation>
    </message>
    <message>
        <source>Changes made on the device itself cannot be followed: its answers do not agree.</source>
        <translation>無法跟隨在裝置上直接做出的變更：裝置的回應不一致。</translation>
    </message>
</context>
<context>
    <name>DeviceSettings</name>
    <message>
        <source>Device Settings</source>
        <translation>裝置設定</translation>
    </message>
</context>
<context>
    <name>DeviceSleepMode_Brask</name>
    <message>
        <source>min</source>
        <translation>分鐘</translation>
    </message>
</context>
<context>
    <name>DeviceView</name>
    <message>
        <source>Win default</source>
        <translation>Win 預設</translation>
    </message>
    <message>
        <source>Win FN</source>
        <translation>Win Fn</translation>
    </message>
    <message>
        <source>Mac default</source>
        <translation>Mac 預設</translation>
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
        <translation>額外燈效</translation>
    </message>
    <message>
        <source>Dongle Color</source>
        <translation>接收器顏色</translation>
    </message>
    <message>
        <source>Vorlan Logo Color</source>
        <translation>Vorlan 標誌顏色</translation>
    </message>
</context>
<context>
    <name>FirmwareDevice</name>
    <message>
        <source>Unspecified</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Prepare for update</source>
        <translation>準備更新</translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation>更新韌體</translation>
    </message>
</context>
<context>
    <name>FirmwareHelpPopup</name>
    <message>
        <source>Your help is needed!</source>
        <translation>需要您的協助！</translation>
    </message>
    <message>
        <source>Please unplug &amp; replug your VORLAN device.
Please repeat the firmware update process afterwards.</source>
        <translation>請拔除並重新插入您的 VORLAN 裝置。
然後重新進行韌體更新。</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>The firmware image itself is the cause: repeating the update with the same image will fail the same way. Please wait for a corrected firmware before you repeat it.</source>
        <translation>原因在於韌體映像本身：用同一映像重複更新會以同樣方式失敗。請等待修正後的韌體再重試。</translation>
    </message>
</context>
<context>
    <name>FirmwareModelChoice</name>
    <message>
        <source>Select your model</source>
        <translation>選擇您的型號</translation>
    </message>
</context>
<context>
    <name>FirmwareSection</name>
    <message>
        <source>FW Version</source>
        <translation>韌體版本</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型號</translation>
    </message>
    <message>
        <source>Unspecified</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>FW version status</source>
        <translation>韌體版本狀態</translation>
    </message>
    <message>
        <source>Update required</source>
        <translation>需要更新</translation>
    </message>
    <message>
        <source>Not supported</source>
        <translation>不支援</translation>
    </message>
    <message>
        <source>Current version</source>
        <translation>目前版本</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已複製</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>可用更新</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>已是最新</translation>
    </message>
    <message>
        <source>Force update</source>
        <translation>強制更新</translation>
    </message>
    <message>
        <source>Please, confirm the model you work with:</source>
        <translation>請確認您使用的型號：</translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation>更新韌體</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware update</source>
        <translation>韌體更新</translation>
    </message>
    <message>
        <source>Available FW version</source>
        <translation>可用韌體版本</translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation>更新韌體</translation>
    </message>
    <message>
        <source>Please don&apos;t interrupt the update. Keep this app open and device 
connected.</source>
        <translation>請勿中斷更新。請保持本應用程式開啟，並保持裝置
連接。</translation>
    </message>
</context>
<context>
    <name>HapticsHelpDialog</name>
    <message>
        <source>Distance</source>
        <translation>間距</translation>
    </message>
    <message>
        <source>Force</source>
        <translation>力道</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>長度</translation>
    </message>
    <message>
        <source>Haptic pattern</source>
        <translation>觸感模式</translation>
    </message>
    <message>
        <source>Tick Shape</source>
        <translation>段落形狀</translation>
    </message>
    <message>
        <source>Defines the shape of the tactile &quot;bump&quot; you feel with each tick of the wheel.</source>
        <translation>決定滾輪每轉過一格時所感受到的觸感「顆粒」形狀。</translation>
    </message>
    <message>
        <source>Tick Distance</source>
        <translation>段落間距</translation>
    </message>
    <message>
        <source>Sets how often you feel a tick as you scroll — smaller values mean more frequent bumps.</source>
        <translation>設定捲動時感受到段落的頻率，數值越小，顆粒感越密集。</translation>
    </message>
    <message>
        <source>Tick Force</source>
        <translation>段落力道</translation>
    </message>
    <message>
        <source>Controls how strong each haptic tick feels — from subtle to intense feedback.</source>
        <translation>控制每次觸感段落的強度，從輕柔到強烈。</translation>
    </message>
    <message>
        <source>Tick Length</source>
        <translation>段落長度</translation>
    </message>
    <message>
        <source>Controls duration of each haptic pulse. Affects how long each feedback event lasts.</source>
        <translation>控制每次觸感脈衝的持續時間，影響每次回饋的長短。</translation>
    </message>
    <message>
        <source>Speed compensation</source>
        <translation>速度補償</translation>
    </message>
    <message>
        <source>Increase or decrease scroll resistance when the wheel is turned faster.</source>
        <translation>滾輪轉得更快時，增加或減少捲動阻力。</translation>
    </message>
    <message>
        <source>Freewheel thresh</source>
        <translation>自由滾動臨界值</translation>
    </message>
    <message>
        <source>Speed threshold at which the wheel should begin to “freewheel.</source>
        <translation>滾輪開始「自由滾動」的速度臨界值。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>HapticsPanel</name>
    <message>
        <source>Preset name</source>
        <translation>預設名稱</translation>
    </message>
    <message>
        <source>The preset name cannot be empty!</source>
        <translation>預設名稱不能空白！</translation>
    </message>
    <message>
        <source>Tick shape</source>
        <translation>段落形狀</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>圓潤</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>清脆</translation>
    </message>
    <message>
        <source>Tick parameters</source>
        <translation>段落參數</translation>
    </message>
    <message>
        <source>Tick Distance</source>
        <translation>段落間距</translation>
    </message>
    <message>
        <source>Tick Force</source>
        <translation>段落力道</translation>
    </message>
    <message>
        <source>Tick Length</source>
        <translation>段落長度</translation>
    </message>
    <message>
        <source>Speed Compensation</source>
        <translation>速度補償</translation>
    </message>
    <message>
        <source>Freewheeling</source>
        <translation>自由滾動</translation>
    </message>
    <message>
        <source>Freewheeling Threshold</source>
        <translation>自由滾動臨界值</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>Reset preset</source>
        <translation>重設預設</translation>
    </message>
    <message>
        <source>Selected preset settings will be reset to defaults</source>
        <translation>所選預設的設定將恢復為預設值</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重設</translation>
    </message>
</context>
<context>
    <name>HapticsView</name>
    <message>
        <source>Round haptic pulses with smooth transitions</source>
        <translation>過渡平滑的圓潤觸感脈衝</translation>
    </message>
    <message>
        <source>Sharp haptic pulses with distinct boundaries</source>
        <translation>邊界分明的清脆觸感脈衝</translation>
    </message>
</context>
<context>
    <name>IActionConfiguration</name>
    <message>
        <source>Action</source>
        <translation>動作</translation>
    </message>
</context>
<context>
    <name>IDeviceSleepMode</name>
    <message>
        <source>sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>min</source>
        <translation>分鐘</translation>
    </message>
</context>
<context>
    <name>ILightings</name>
    <message>
        <source>Lighting</source>
        <translation>燈效</translation>
    </message>
</context>
<context>
    <name>InoperableDevice</name>
    <message>
        <source>Complete Firmware update for your device</source>
        <translation>完成裝置的韌體更新</translation>
    </message>
    <message>
        <source>Update the firmware for your device</source>
        <translation>更新裝置的韌體</translation>
    </message>
    <message>
        <source>Device rebooted to bootloader mode. Continue FW update?</source>
        <translation>裝置已重新啟動進入開機載入程式模式。要繼續韌體更新嗎？</translation>
    </message>
    <message>
        <source>To upgrade you need to connect both, dongle and device via cable.
</source>
        <translation>若要升級，需要用線材同時連接接收器和裝置。
</translation>
    </message>
    <message>
        <source>FW version of your device is not supported.
%1The device will not respond to button presses in bootloader mode.
Do you want to update to the latest version?</source>
        <translation>不支援您裝置的韌體版本。
%1在開機載入程式模式下，裝置不會回應按鍵操作。
要更新到最新版本嗎？</translation>
    </message>
    <message>
        <source>FW version of your device is not supported.
%1Do you want to update to the latest version?</source>
        <translation>不支援您裝置的韌體版本。
%1要更新到最新版本嗎？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation>（%1）</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
</context>
<context>
    <name>IsolatedDecoder</name>
    <message>
        <source>Pictures from files, imports and saved settings cannot be opened on this system: it refuses the safeguard that keeps the picture reader away from your files (%1).</source>
        <translation>無法在此系統上開啟來自檔案、匯入和已儲存設定的圖片：系統拒絕了讓圖片讀取程式無法存取您檔案的保護措施（%1）。</translation>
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
        <translation>選單</translation>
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
        <translation>效能</translation>
    </message>
    <message>
        <source>USB Polling Rate (Dongle)</source>
        <translation>USB 回報率（接收器）</translation>
    </message>
    <message>
        <source>USB Polling Rate (Wired)</source>
        <translation>USB 回報率（有線）</translation>
    </message>
    <message>
        <source>System shortcut key lock</source>
        <translation>系統快速鍵鎖定</translation>
    </message>
    <message>
        <source>After enabling, the selected system</source>
        <translation>啟用後，所選的系統快速鍵</translation>
    </message>
    <message>
        <source>shortcut keys will be disabled to avoid</source>
        <translation>將被停用，以免在遊戲</translation>
    </message>
    <message>
        <source>accidental out during games or</source>
        <translation>或操作過程中</translation>
    </message>
    <message>
        <source>operations.</source>
        <translation>意外跳出。</translation>
    </message>
</context>
<context>
    <name>LightingPanel</name>
    <message>
        <source>Blinking</source>
        <translation>閃爍</translation>
    </message>
    <message>
        <source>Breathing</source>
        <translation>呼吸</translation>
    </message>
    <message>
        <source>Curve</source>
        <translation>曲線</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>Radiation</source>
        <translation>輻射</translation>
    </message>
    <message>
        <source>Ripples</source>
        <translation>漣漪</translation>
    </message>
    <message>
        <source>Rolling</source>
        <translation>滾動</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>掃描</translation>
    </message>
    <message>
        <source>Sine Wave</source>
        <translation>正弦波</translation>
    </message>
    <message>
        <source>Single Key</source>
        <translation>單鍵</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>光譜</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>恆亮</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation>波浪</translation>
    </message>
    <message>
        <source>Rainbow</source>
        <translation>彩虹</translation>
    </message>
    <message>
        <source>Orvane</source>
        <translation>Orvane</translation>
    </message>
    <message>
        <source>Lightning</source>
        <translation>閃電</translation>
    </message>
    <message>
        <source>Flame</source>
        <translation>火焰</translation>
    </message>
    <message>
        <source>Flowing Light</source>
        <translation>流光</translation>
    </message>
    <message>
        <source>Water Ripple</source>
        <translation>水波紋</translation>
    </message>
    <message>
        <source>Star Dots</source>
        <translation>星點</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>流動</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>光影</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>層疊</translation>
    </message>
    <message>
        <source>Color Spring</source>
        <translation>彩色泉湧</translation>
    </message>
    <message>
        <source>Silent Snow</source>
        <translation>靜雪</translation>
    </message>
    <message>
        <source>Neon</source>
        <translation>霓虹</translation>
    </message>
    <message>
        <source>Radiant</source>
        <translation>光芒</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>循環</translation>
    </message>
    <message>
        <source>Color Grid</source>
        <translation>色彩網格</translation>
    </message>
    <message>
        <source>Snowfall</source>
        <translation>落雪</translation>
    </message>
    <message>
        <source>Meteor</source>
        <translation>流星</translation>
    </message>
    <message>
        <source>System lighting</source>
        <translation>系統燈效</translation>
    </message>
    <message>
        <source>System Lighting is overriding your Vorlan lighting. Adjust it in you system settings.</source>
        <translation>系統燈效正在覆蓋您的 Vorlan 燈效。請在系統設定中調整。</translation>
    </message>
    <message>
        <source>Audio Sync</source>
        <translation>音訊同步</translation>
    </message>
    <message>
        <source>Select effect</source>
        <translation>選擇效果</translation>
    </message>
    <message>
        <source>This function is only available in wired</source>
        <translation>此功能僅在有線模式下</translation>
    </message>
    <message>
        <source>mode.</source>
        <translation>可用。</translation>
    </message>
    <message>
        <source>Lighting Color</source>
        <translation>燈光顏色</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>慢</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>快</translation>
    </message>
    <message>
        <source>Interactive Effect Switch</source>
        <translation>互動效果</translation>
    </message>
    <message>
        <source>Lighting speed scales with mouse movement speed.</source>
        <translation>燈效速度隨滑鼠移動速度變化。</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Click keys to paint them; hold Ctrl or Alt to unpaint. An unpainted key is off and shows black; a key never painted keeps its default colour, white.</source>
        <translation>點擊按鍵即可著色；按住 Ctrl 或 Alt 點擊可清除顏色。清除顏色的按鍵處於關閉狀態，顯示為黑色；從未著色的按鍵保持預設顏色白色。</translation>
    </message>
</context>
<context>
    <name>MacroEditor</name>
    <message>
        <source>You&apos;ve run out of space on your device</source>
        <translation>裝置儲存空間已滿</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Delete Choice</source>
        <translation>刪除所選</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
</context>
<context>
    <name>MacroTableModel</name>
    <message>
        <source>Key</source>
        <translation>按鍵</translation>
    </message>
    <message>
        <source>Delay (ms)</source>
        <translation>延遲（毫秒）</translation>
    </message>
</context>
<context>
    <name>MainContent</name>
    <message>
        <source>Lighting</source>
        <translation>燈效</translation>
    </message>
    <message>
        <source>User Keys</source>
        <translation>使用者按鍵</translation>
    </message>
    <message>
        <source>Vernil Step</source>
        <translation>Vernil Step</translation>
    </message>
    <message>
        <source>Haptics</source>
        <translation>觸感</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>效能</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>螢幕</translation>
    </message>
    <message>
        <source>Mod Tap</source>
        <translation>Mod Tap</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>音效</translation>
    </message>
</context>
<context>
    <name>MainTrayIcon</name>
    <message>
        <source>The device has a critical battery level. Please plug it into a charger.</source>
        <translation>裝置電量嚴重不足。請連接充電器。</translation>
    </message>
    <message>
        <source>Zelmar v%1</source>
        <translation>Zelmar v%1</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>結束</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Please open this address in a web browser:</source>
        <translation>請在網頁瀏覽器中開啟此位址：</translation>
    </message>
    <message>
        <source>No web browser found</source>
        <translation>找不到網頁瀏覽器</translation>
    </message>
    <message>
        <source>https://www.vorlan.com/support</source>
        <translation>https://www.vorlan.com/support</translation>
    </message>
    <message>
        <source>Remove virtual</source>
        <translation>移除虛擬裝置</translation>
    </message>
    <message>
        <source>Add virtual</source>
        <translation>新增虛擬裝置</translation>
    </message>
    <message>
        <source>Image is loading</source>
        <translation>正在載入圖片</translation>
    </message>
    <message>
        <source>Custom Audio Transmission</source>
        <translation>自訂音訊傳輸</translation>
    </message>
    <message>
        <source>The settings cannot be saved</source>
        <translation>無法儲存設定</translation>
    </message>
    <message>
        <source>The settings are saved again</source>
        <translation>設定已重新儲存</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2. The program keeps trying. Until it succeeds, what you change is kept only while the program runs.</source>
        <translation>無法寫入檔案 %1：%2。程式會繼續嘗試。在成功之前，您所做的變更只在程式執行期間保留。</translation>
    </message>
    <message>
        <source>Everything you changed is in the settings files.</source>
        <translation>您所做的全部變更都已寫入設定檔案。</translation>
    </message>
    <message>
        <source>Firmware update confirmed</source>
        <translation>韌體更新已確認</translation>
    </message>
    <message>
        <source>%1 is back, running the new firmware %2: its update went through after all.</source>
        <translation>%1 已重新連線，正在執行新韌體 %2：更新最終還是成功了。</translation>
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
        <translation>可在鍵盤上切換模式，</translation>
    </message>
    <message>
        <source>the keyboard using %1 + %2 combination</source>
        <translation>使用 %1 + %2 組合鍵</translation>
    </message>
    <message>
        <source>Actions assigned to these keys will be</source>
        <translation>指派給這些按鍵的動作</translation>
    </message>
    <message>
        <source>affected by Mod Tap state.</source>
        <translation>會受到 Mod Tap 狀態的影響。</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Keys work as normal %1.</source>
        <translation>按鍵作為一般%1使用。</translation>
    </message>
    <message>
        <source>Arrows</source>
        <translation>方向鍵</translation>
    </message>
    <message>
        <source>Keys work as arrow keys. Instead of %1 use %2 key.</source>
        <translation>按鍵作為方向鍵使用。請用 %2 鍵代替 %1。</translation>
    </message>
    <message>
        <source>Short tap for arrows. Hold for %1.</source>
        <translation>短按為方向鍵，長按為%1。</translation>
    </message>
</context>
<context>
    <name>MousePerformancePanel</name>
    <message>
        <source>Performance</source>
        <translation>效能</translation>
    </message>
    <message>
        <source>Mouse DPI</source>
        <translation>滑鼠 DPI</translation>
    </message>
    <message>
        <source>DPI value varies between %1 and %2</source>
        <translation>DPI 數值範圍為 %1 至 %2</translation>
    </message>
    <message>
        <source>P%1</source>
        <translation>P%1</translation>
    </message>
    <message>
        <source>USB Polling Rate</source>
        <translation>USB 回報率</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>Debounce period</source>
        <translation>防彈跳時間</translation>
    </message>
    <message>
        <source>msec</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>Horizontal Scrolling</source>
        <translation>水平捲動</translation>
    </message>
    <message>
        <source>When horizontal scrolling is on, hold the
Forward button to scroll horizontally.</source>
        <translation>開啟水平捲動後，按住
前進鍵即可水平捲動。</translation>
    </message>
</context>
<context>
    <name>NewFirmwareDialog</name>
    <message>
        <source>Firmware Update</source>
        <translation>韌體更新</translation>
    </message>
    <message>
        <source>A new firmware %1 is available.</source>
        <translation>新韌體 %1 可用。</translation>
    </message>
    <message>
        <source>New version</source>
        <translation>新版本</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>已是最新</translation>
    </message>
    <message>
        <source>Don&apos;t show for this version</source>
        <translation>此版本不再提示</translation>
    </message>
    <message>
        <source>During the Firmware update the device will be inoperable. You can start the upgrade later from Device Settings.</source>
        <translation>韌體更新期間裝置將無法使用。您也可以稍後在「裝置設定」中開始升級。</translation>
    </message>
</context>
<context>
    <name>NewFirmwareFailedDialog</name>
    <message>
        <source>Complete Firmware update for your device</source>
        <translation>完成裝置的韌體更新</translation>
    </message>
    <message>
        <source>Failed to communicate with a FW server, please check your internet
connection and try again.</source>
        <translation>無法與韌體伺服器通訊，請檢查網路
連線後再試一次。</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>再試一次</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>NewSoftwareDialog</name>
    <message>
        <source>Up to date</source>
        <translation>已是最新版本</translation>
    </message>
    <message>
        <source>New Update</source>
        <translation>新的更新</translation>
    </message>
    <message>
        <source>Oops...</source>
        <translation>哎呀……</translation>
    </message>
    <message>
        <source>No new updates found!</source>
        <translation>找不到新的更新！</translation>
    </message>
    <message>
        <source>Software downloading...</source>
        <translation>正在下載軟體……</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>發生錯誤！</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>No update server is configured.</source>
        <translation>未設定更新伺服器。</translation>
    </message>
    <message>
        <source>The update server did not answer.</source>
        <translation>更新伺服器沒有回應。</translation>
    </message>
    <message>
        <source>The update server reported an error.</source>
        <translation>更新伺服器回報了錯誤。</translation>
    </message>
    <message>
        <source>The update server could not be trusted.</source>
        <translation>無法信任更新伺服器。</translation>
    </message>
    <message>
        <source>The update list is damaged.</source>
        <translation>更新清單已損毀。</translation>
    </message>
    <message>
        <source>The download is damaged.</source>
        <translation>下載的檔案已損毀。</translation>
    </message>
    <message>
        <source>The installer could not be started.</source>
        <translation>無法啟動安裝程式。</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>Checking for update...</source>
        <translation>正在檢查更新……</translation>
    </message>
</context>
<context>
    <name>PageAbout</name>
    <message>
        <source>Website:</source>
        <translation>網站：</translation>
    </message>
    <message>
        <source>www.vorlan.com</source>
        <translation>www.vorlan.com</translation>
    </message>
    <message>
        <source>Version Number: v%1</source>
        <translation>版本號碼：v%1</translation>
    </message>
    <message>
        <source>Vorlan designs keyboards, mice and desk pads for people who care about their tools.</source>
        <translation>Vorlan 為重視工具的人設計鍵盤、滑鼠和桌墊。</translation>
    </message>
</context>
<context>
    <name>PageLanguage</name>
    <message>
        <source>English</source>
        <translation>英文</translation>
    </message>
    <message>
        <source>German</source>
        <translation>德文</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>韓文</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日文</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>烏克蘭文</translation>
    </message>
    <message>
        <source>Chinese (China)</source>
        <translation>中文（中國）</translation>
    </message>
    <message>
        <source>Chinese (Taiwan)</source>
        <translation>中文（台灣）</translation>
    </message>
</context>
<context>
    <name>PageShortcuts</name>
    <message>
        <source>Shortcuts</source>
        <translation>快速鍵</translation>
    </message>
    <message>
        <source>Create shortcuts to switch between your profiles via the keyboard.</source>
        <translation>建立快速鍵，以便透過鍵盤切換設定檔。</translation>
    </message>
    <message>
        <source>Profile Shortcuts</source>
        <translation>設定檔快速鍵</translation>
    </message>
    <message>
        <source>Press at least one modifier and one character key
on the keyboard to create a shortcut.</source>
        <translation>請在鍵盤上至少按下一個輔助鍵和一個字元鍵
以建立快速鍵。</translation>
    </message>
    <message>
        <source>Previous Profile</source>
        <translation>上一個設定檔</translation>
    </message>
    <message>
        <source>Next Profile</source>
        <translation>下一個設定檔</translation>
    </message>
    <message>
        <source>Please note, that the selected shortcuts will keep this function across all your software while Zelmar is running</source>
        <translation>請注意，在 Zelmar 執行期間，所選快速鍵會在所有軟體中保持此功能</translation>
    </message>
    <message>
        <source>On Wayland, shortcuts work only in XWayland programs (most games).</source>
        <translation>在 Wayland 下，快速鍵僅在 XWayland 程式（大多數遊戲）中有效。</translation>
    </message>
</context>
<context>
    <name>PageTheme</name>
    <message>
        <source>System</source>
        <translation>跟隨系統</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>淺色</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
</context>
<context>
    <name>PageVersionUpdate</name>
    <message>
        <source>SW Version</source>
        <translation>軟體版本</translation>
    </message>
    <message>
        <source>Current version</source>
        <translation>目前版本</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已複製</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>可用更新</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>已是最新</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>Checking for update...</source>
        <translation>正在檢查更新……</translation>
    </message>
    <message>
        <source>not checked yet</source>
        <translation>尚未檢查</translation>
    </message>
</context>
<context>
    <name>PairingDevices</name>
    <message>
        <source>Please, keep this app open and devices connected.</source>
        <translation>請保持本應用程式開啟，並保持裝置連接。</translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation>需要您的協助！</translation>
    </message>
    <message>
        <source>Please unplug &amp; replug your VORLAN devices.
Please repeat the pairing process afterwards.</source>
        <translation>請拔除並重新插入您的 VORLAN 裝置。
然後重新進行配對。</translation>
    </message>
    <message>
        <source>Pairing your devices</source>
        <translation>正在配對您的裝置</translation>
    </message>
</context>
<context>
    <name>PairingSection</name>
    <message>
        <source> (Switch the device to the WiFi mode)</source>
        <translation>（請將裝置切換到 WiFi 模式）</translation>
    </message>
    <message>
        <source>Your device is paired.</source>
        <translation>您的裝置已配對。</translation>
    </message>
    <message>
        <source>Your device is not paired.
Please plug in both the device and dongle 
to pair them.</source>
        <translation>您的裝置尚未配對。
請同時插入裝置和接收器
以進行配對。</translation>
    </message>
    <message>
        <source>Your device is not paired. In order to pair 
a device with a dongle, please make sure 
that only ONE keyboard is connected to the system.</source>
        <translation>您的裝置尚未配對。若要將裝置
與接收器配對，請確保系統中
只連接了一個鍵盤。</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>配對</translation>
    </message>
</context>
<context>
    <name>PowerSavingSection</name>
    <message>
        <source>Power saving</source>
        <translation>省電</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>睡眠</translation>
    </message>
    <message>
        <source>Sleep mode activates after short period of inactivity,
conserving power when the keyboard is not in use</source>
        <translation>短時間未操作後進入睡眠模式，
在不使用鍵盤時節省電量</translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation>休眠</translation>
    </message>
    <message>
        <source>Hibernate turns off the keyboard until a key is
pressed, saving more power when you’re not using it</source>
        <translation>休眠會關閉鍵盤，直到按下按鍵，
在不使用時更加省電</translation>
    </message>
    <message>
        <source>Low battery</source>
        <translation>電量低</translation>
    </message>
    <message>
        <source>When the battery reaches the low level, the backlight
will remain active, but the mouse will flash red light every 10 minutes</source>
        <translation>電量低時，背光保持開啟，
但滑鼠每 10 分鐘閃爍一次紅燈</translation>
    </message>
    <message>
        <source>Critical battery</source>
        <translation>電量嚴重不足</translation>
    </message>
    <message>
        <source>When the battery reaches the critical level, the backlight
will be disabled, and the mouse will flash red light every 10 seconds</source>
        <translation>電量嚴重不足時，背光將關閉，
滑鼠每 10 秒閃爍一次紅燈</translation>
    </message>
</context>
<context>
    <name>PresetName</name>
    <message>
        <source>Basic</source>
        <translation>基本</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>順暢</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>精準</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>控制</translation>
    </message>
</context>
<context>
    <name>ProfilesAppModel</name>
    <message>
        <source>Executable files</source>
        <translation>執行檔</translation>
    </message>
</context>
<context>
    <name>ProfilesController</name>
    <message>
        <source>Profile</source>
        <translation>設定檔</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>無法讀取該檔案。</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB, more than any export of profiles.</source>
        <translation>該檔案大於 %1 MB，超過任何設定檔匯出的大小。</translation>
    </message>
    <message>
        <source>The file is not an export of profiles, or it is damaged.</source>
        <translation>該檔案不是設定檔匯出，或已損壞。</translation>
    </message>
    <message>
        <source>The file was changed after it was exported.</source>
        <translation>該檔案在匯出後被修改過。</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; links %2 programs, more than %3.</source>
        <translation>設定檔「%1」連結了 %2 個程式，超過 %3 個。</translation>
    </message>
    <message>
        <source>The file holds more than a profile keeps (%1: %2).</source>
        <translation>該檔案包含的內容超出設定檔所保存的範圍（%1: %2）。</translation>
    </message>
    <message>
        <source>The file holds what no export of profiles holds (%1: %2).</source>
        <translation>該檔案包含任何設定檔匯出都沒有的內容（%1: %2）。</translation>
    </message>
    <message>
        <source>The file nests its settings deeper than the settings file can hold.</source>
        <translation>該檔案的設定巢狀層數超過設定檔案所能容納的深度。</translation>
    </message>
    <message>
        <source>With these profiles the settings file would grow past %1 MB.</source>
        <translation>加入這些設定檔後，設定檔案將超過 %1 MB。</translation>
    </message>
    <message>
        <source>Another file of profiles is being imported.</source>
        <translation>正在匯入另一個設定檔的檔案。</translation>
    </message>
</context>
<context>
    <name>ProfilesMenu</name>
    <message>
        <source>import</source>
        <translation>匯入</translation>
    </message>
    <message>
        <source>export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Select file to import</source>
        <translation>選擇要匯入的檔案</translation>
    </message>
    <message>
        <source>Select file to export</source>
        <translation>選擇要匯出的檔案</translation>
    </message>
    <message>
        <source>Please choose an image</source>
        <translation>請選擇圖片</translation>
    </message>
    <message>
        <source>Please choose an app</source>
        <translation>請選擇應用程式</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>圖片檔案</translation>
    </message>
    <message>
        <source>ZEL profile files</source>
        <translation>ZEL 設定檔檔案</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>設定檔</translation>
    </message>
    <message>
        <source>Import profiles</source>
        <translation>匯入設定檔</translation>
    </message>
    <message>
        <source>Export profiles</source>
        <translation>匯出設定檔</translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation>需要您的協助！</translation>
    </message>
    <message>
        <source>Failed to %1 profiles. Please check the file and try again.</source>
        <translation>設定檔%1失敗。請檢查檔案後再試一次。</translation>
    </message>
    <message>
        <source>This picture cannot be opened</source>
        <translation>無法開啟此圖片</translation>
    </message>
</context>
<context>
    <name>SOCDHelpDialog</name>
    <message>
        <source>Vernil step description</source>
        <translation>Vernil Step 說明</translation>
    </message>
    <message>
        <source>Vernil step OFF</source>
        <translation>Vernil Step 關閉</translation>
    </message>
    <message>
        <source>Vernil step ON</source>
        <translation>Vernil Step 開啟</translation>
    </message>
    <message>
        <source>Standard gaming keyboards cancel out opposing inputs (like A + D), causing your
character to stop until one key is released. Vernil Step prioritizes your last input.
This allows you to change directions instantly without releasing the previous key,
ensuring fluid movement during combat.</source>
        <translation>一般電競鍵盤會抵銷相反方向的輸入（如 A + D），導致您的
角色停下，直到放開其中一個鍵。Vernil Step 會優先回應您最後的輸入。
不必放開前一個鍵即可立即改變方向，
確保戰鬥中移動流暢。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>SOCDListModel</name>
    <message>
        <source>Later input priority</source>
        <translation>後輸入優先</translation>
    </message>
    <message>
        <source>Absolute priority</source>
        <translation>絕對優先</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>中立</translation>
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
        <translation>按 %1 + %2 即可
開啟／關閉此功能</translation>
    </message>
    <message>
        <source>Vernil step is turned off. </source>
        <translation>Vernil Step 已關閉。</translation>
    </message>
    <message>
        <source>Turn on the toggle above, or press %2 + %3 to get started.</source>
        <translation>請開啟上方的開關，或按 %2 + %3 開始使用。</translation>
    </message>
    <message>
        <source>Keys combinations (%1/%2)</source>
        <translation>按鍵組合（%1/%2）</translation>
    </message>
    <message>
        <source>Select a slot to reassign</source>
        <translation>選擇要重新指派的位置</translation>
    </message>
    <message>
        <source>Priority key</source>
        <translation>優先鍵</translation>
    </message>
    <message>
        <source>Later input priority</source>
        <translation>後輸入優先</translation>
    </message>
    <message>
        <source>Last pressed key has priority. On release, the previous key resumes.</source>
        <translation>最後按下的鍵優先。放開後恢復前一個鍵。</translation>
    </message>
    <message>
        <source>Absolute priority</source>
        <translation>絕對優先</translation>
    </message>
    <message>
        <source>If both keys are pressed, the selected key has priority.</source>
        <translation>同時按下兩個鍵時，所選鍵優先。</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>中立</translation>
    </message>
    <message>
        <source>If both keys are pressed, neither activates.</source>
        <translation>同時按下兩個鍵時，兩個鍵皆不作用。</translation>
    </message>
    <message>
        <source>How it works</source>
        <translation>運作方式</translation>
    </message>
</context>
<context>
    <name>SOCDReassignSlot</name>
    <message>
        <source>Click to reassign</source>
        <translation>點選以重新指派</translation>
    </message>
    <message>
        <source>Select a new key</source>
        <translation>選擇新按鍵</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>主題</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>快速鍵</translation>
    </message>
    <message>
        <source>SW Version</source>
        <translation>軟體版本</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
</context>
<context>
    <name>SettingsSetAside</name>
    <message>
        <source>To get your profiles back, import a file you exported them to with &quot;Import profiles&quot; in the profiles menu. To get every setting back, close the program and put a backup copy of the settings file in its place:</source>
        <translation>要找回設定檔，請透過設定檔選單中的「匯入設定檔」匯入您匯出的檔案。要找回全部設定，請關閉程式，並將設定檔案的備份放到原位置：</translation>
    </message>
    <message>
        <source>To get it back, close the program and put a backup copy of the file in its place:</source>
        <translation>要找回它，請關閉程式，並將該檔案的備份放到原位置：</translation>
    </message>
    <message>
        <source>Your profiles could not be read: the settings file was changed outside the program. The program started with one new profile. The old profiles are kept unchanged under the key &quot;%1&quot; in:</source>
        <translation>無法讀取您的設定檔：設定檔案在程式之外被修改過。程式以一個新設定檔啟動。舊的設定檔已原樣保留在鍵「%1」下，位於：</translation>
    </message>
    <message>
        <source>To get them back, import a file you exported them to with &quot;Import profiles&quot; in the profiles menu, or close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation>要找回它們，請透過設定檔選單中的「匯入設定檔」匯入您匯出的檔案，或關閉程式，復原對該檔案的修改，並將保留的值放回鍵「%1」下。</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; could not be read: the settings file was changed outside the program. The program started with their defaults. The old value is kept unchanged under the key &quot;%2&quot; in:</source>
        <translation>無法讀取設定「%1」：設定檔案在程式之外被修改過。程式以其預設值啟動。舊的值已原樣保留在鍵「%2」下，位於：</translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation>要找回它，請關閉程式，復原對該檔案的修改，並將保留的值放回鍵「%1」下。</translation>
    </message>
    <message>
        <source>Some settings could not be read</source>
        <translation>部分設定無法讀取</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Some profiles could not be read (%1), so the program started without them: %2. All profiles as they were are kept unchanged under the key &quot;%3&quot; in:</source>
        <translation>部分設定檔無法讀取（%1），因此程式在沒有它們的情況下啟動：%2。所有設定檔已按原樣保留在鍵「%3」下，位於：</translation>
    </message>
    <message>
        <source>Your profiles could not be read (%1). The program started with one new profile. The old profiles are kept unchanged under the key &quot;%2&quot; in:</source>
        <translation>無法讀取您的設定檔（%1）。程式以一個新設定檔啟動。舊的設定檔已原樣保留在鍵「%2」下，位於：</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of device %2 in the profile &quot;%3&quot; could not be read (%4). The program uses their defaults. The old value is kept beside them in that profile, under the key &quot;%5&quot;, in:</source>
        <translation>無法讀取設定檔「%3」中裝置 %2 的設定「%1」（%4）。程式使用其預設值。舊的值已保留在該設定檔中，位於鍵「%5」下，檔案：</translation>
    </message>
    <message>
        <source>The file %1 could not be read%2 and could not be moved aside. The program started without what it holds, and does not write that file while it runs, so nothing in it is lost. The file is:</source>
        <translation>無法讀取檔案 %1%2，也無法將其移開。程式在沒有其內容的情況下啟動，並且在執行期間不會寫入該檔案，因此其中的內容不會遺失。該檔案是：</translation>
    </message>
    <message>
        <source>To use it again, close the program, make the file readable for you, or move it away to start anew, and start the program again.</source>
        <translation>要再次使用它，請關閉程式，讓該檔案可供您讀取，或將其移走以重新開始，然後重新啟動程式。</translation>
    </message>
    <message>
        <source>The settings file could not be read%1, so the program started with its default settings and one new profile. The file was kept unchanged as:</source>
        <translation>無法讀取設定檔案%1，因此程式以預設設定和一個新設定檔啟動。該檔案已原樣保留為：</translation>
    </message>
    <message>
        <source>The file %1 could not be read%2, so the program started without what it held. The file was kept unchanged as:</source>
        <translation>無法讀取檔案 %1%2，因此程式在沒有其內容的情況下啟動。該檔案已原樣保留為：</translation>
    </message>
    <message>
        <source>Part of the settings file could not be read: &quot;%1&quot; does not hold what the program stores there. The program started without what it held. It is kept unchanged under the key &quot;%2&quot; in:</source>
        <translation>無法讀取設定檔案的一部分：「%1」中不是程式在此儲存的內容。程式在沒有這部分內容的情況下啟動。它已原樣保留在鍵「%2」下，位於：</translation>
    </message>
    <message>
        <source>The settings of the device %1 could not be read: the settings file was changed outside the program. The device starts with its defaults. They are kept unchanged under the key &quot;%2&quot; of &quot;devices&quot; in:</source>
        <translation>無法讀取裝置 %1 的設定：設定檔案在程式之外被修改過。該裝置以預設值啟動。這些設定已原樣保留在「devices」的鍵「%2」下，位於：</translation>
    </message>
    <message>
        <source>To get them back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation>要找回它們，請關閉程式，復原對該檔案的修改，並將保留的值放回鍵「%1」下。</translation>
    </message>
    <message>
        <source>The record of what the device %1 still had to be sent could not be read, so the program sends the device all of its settings again. The record is kept unchanged under the key &quot;%2&quot; of that device in:</source>
        <translation>無法讀取裝置 %1 尚待傳送內容的記錄，因此程式會將全部設定重新傳送給該裝置。該記錄已原樣保留在該裝置的鍵「%2」下，位於：</translation>
    </message>
    <message>
        <source>Nothing needs to be done.</source>
        <translation>無需進行任何操作。</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of the device %2 in the profile &quot;%3&quot; could not be read: the settings file was changed outside the program. The device took their defaults in that profile. The old value is kept unchanged beside them, under the key &quot;%4&quot;, in:</source>
        <translation>無法讀取設定檔「%3」中裝置 %2 的設定「%1」：設定檔案在程式之外被修改過。該裝置在此設定檔中採用了預設值。舊的值已原樣保留在旁邊的鍵「%4」下，位於：</translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot; of that device in that profile.</source>
        <translation>要找回它，請關閉程式，復原對該檔案的修改，並將保留的值放回該設定檔中該裝置的鍵「%1」下。</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of the device %2 could not be read: the settings file was changed outside the program. The device took their defaults. The old value is kept unchanged under the key &quot;%3&quot; of that device in:</source>
        <translation>無法讀取裝置 %2 的設定「%1」：設定檔案在程式之外被修改過。該裝置採用了預設值。舊的值已原樣保留在該裝置的鍵「%3」下，位於：</translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot; of that device.</source>
        <translation>要找回它，請關閉程式，復原對該檔案的修改，並將保留的值放回該裝置的鍵「%1」下。</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation>（%1）</translation>
    </message>
</context>
<context>
    <name>SideLightings_Evision</name>
    <message>
        <source>Side Lighting</source>
        <translation>側邊燈效</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate</name>
    <message>
        <source>Update available</source>
        <translation>有可用更新</translation>
    </message>
    <message>
        <source>A new version of Software is available!</source>
        <translation>有新版本的軟體可用！</translation>
    </message>
    <message>
        <source>New version</source>
        <translation>新版本</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>已是最新</translation>
    </message>
    <message>
        <source>What’s New?</source>
        <translation>新功能</translation>
    </message>
    <message>
        <source>Don&apos;t show for this version</source>
        <translation>此版本不再提示</translation>
    </message>
    <message>
        <source>The installer will be downloaded and the app will be closed during the installation.%1</source>
        <translation>將下載安裝程式，安裝期間應用程式會關閉。%1</translation>
    </message>
    <message>
        <source>&lt;br/&gt;You can do this later in &lt;span style=&quot;color:%1&quot;&gt;Settings &gt; Software version&lt;/span&gt;.</source>
        <translation>&lt;br/&gt;您也可以稍後在&lt;span style=&quot;color:%1&quot;&gt;設定 &gt; 軟體版本&lt;/span&gt;中進行。</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>立即更新</translation>
    </message>
</context>
<context>
    <name>SoundPanel</name>
    <message>
        <source>Silk Tone</source>
        <translation>絲滑音</translation>
    </message>
    <message>
        <source>Step Echo</source>
        <translation>步履回聲</translation>
    </message>
    <message>
        <source>Iron Clack</source>
        <translation>金屬鏗鏘</translation>
    </message>
    <message>
        <source>Lyre Click</source>
        <translation>豎琴輕點</translation>
    </message>
    <message>
        <source>Horn Call</source>
        <translation>號角聲</translation>
    </message>
    <message>
        <source>Pond Croak</source>
        <translation>池塘蛙鳴</translation>
    </message>
    <message>
        <source>Toy Squeak</source>
        <translation>玩具吱吱</translation>
    </message>
    <message>
        <source>Cheeky Pop</source>
        <translation>俏皮啵聲</translation>
    </message>
    <message>
        <source>Custom 1</source>
        <translation>自訂 1</translation>
    </message>
    <message>
        <source>Custom 2</source>
        <translation>自訂 2</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>音效</translation>
    </message>
    <message>
        <source>Select predefined sound</source>
        <translation>選擇預設音效</translation>
    </message>
    <message>
        <source>Upload your personal sound</source>
        <translation>上傳您自己的音效</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上傳</translation>
    </message>
    <message>
        <source>Duration Limit Exceeded</source>
        <translation>超出長度限制</translation>
    </message>
    <message>
        <source>Unsupported File Format</source>
        <translation>不支援的檔案格式</translation>
    </message>
    <message>
        <source>The file you uploaded isn&apos;t supported. Please make sure your file is in .wav format and try again.</source>
        <translation>不支援您上傳的檔案。請確認檔案為 .wav 格式後再試一次。</translation>
    </message>
    <message>
        <source>Please choose a file</source>
        <translation>請選擇檔案</translation>
    </message>
    <message>
        <source>WAV file</source>
        <translation>WAV 檔案</translation>
    </message>
    <message>
        <source>Key sounds are off. Turn on the switch above to choose or upload a sound.</source>
        <translation>按鍵音已關閉。開啟上方的開關即可選擇或上傳聲音。</translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation>音訊檔案</translation>
    </message>
    <message>
        <source>The audio file duration cannot exceed 0.46 seconds.</source>
        <translation>音訊檔長度不能超過 0.46 秒。</translation>
    </message>
    <message>
        <source>The audio file you uploaded exceeds the maximum allowed duration of 0.46 seconds.</source>
        <translation>您上傳的音訊檔超過了允許的最長長度 0.46 秒。</translation>
    </message>
</context>
<context>
    <name>ZelAudioSyncDialog</name>
    <message>
        <source>Dancing Notes</source>
        <translation>跳動音符</translation>
    </message>
    <message>
        <source>Surging Sound Waves</source>
        <translation>澎湃聲波</translation>
    </message>
    <message>
        <source>Angel Wings</source>
        <translation>天使之翼</translation>
    </message>
    <message>
        <source>Blossoming Heart</source>
        <translation>綻放之心</translation>
    </message>
    <message>
        <source>Audio Sync Settings</source>
        <translation>音訊同步設定</translation>
    </message>
    <message>
        <source>Works only when the application is running.</source>
        <translation>僅在應用程式執行時有效。</translation>
    </message>
    <message>
        <source>When audio is detected on your PC, the keyboard switches to a dynamic lighting animation, then returns to your selected lighting effect once sound stops.</source>
        <translation>當電腦播放音訊時，鍵盤會切換為動態燈光動畫，聲音停止後恢復為您選擇的燈效。</translation>
    </message>
    <message>
        <source>Select style:</source>
        <translation>選擇樣式：</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>ZelAudioSyncProblem</name>
    <message>
        <source>The music cannot be heard</source>
        <translation>無法聽到音樂</translation>
    </message>
    <message>
        <source>No sound server is running (PulseAudio or PipeWire), so the sound of this computer cannot be listened to. Start one, then switch Audio Sync off and on again.</source>
        <translation>沒有正在執行的聲音伺服器（PulseAudio 或 PipeWire），因此無法取得這台電腦的聲音。請啟動一個，然後關閉再開啟音訊同步。</translation>
    </message>
    <message>
        <source>The sound server has no output to listen to. Choose a sound output, then switch Audio Sync off and on again.</source>
        <translation>聲音伺服器沒有可取得的輸出。請選擇一個聲音輸出，然後關閉再開啟音訊同步。</translation>
    </message>
    <message>
        <source>Listening to the sound of this computer failed. Switch Audio Sync off and on again to retry.</source>
        <translation>取得這台電腦的聲音失敗。請關閉再開啟音訊同步以重試。</translation>
    </message>
</context>
<context>
    <name>ZelColorPickerDialog</name>
    <message>
        <source>Color Picker</source>
        <translation>取色器</translation>
    </message>
    <message>
        <source>Rainbow Colors</source>
        <translation>彩虹色</translation>
    </message>
    <message>
        <source>Customized Color</source>
        <translation>自訂顏色</translation>
    </message>
    <message>
        <source>Color Preview</source>
        <translation>顏色預覽</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Add to Favorite</source>
        <translation>加入最愛</translation>
    </message>
    <message>
        <source>Please choose a cell</source>
        <translation>請選擇一個格子</translation>
    </message>
    <message>
        <source>Favorite Colors</source>
        <translation>最愛的顏色</translation>
    </message>
    <message>
        <source>Import favorite colors</source>
        <translation>匯入最愛的顏色</translation>
    </message>
    <message>
        <source>Export favorite colors</source>
        <translation>匯出最愛的顏色</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Import warning!</source>
        <translation>匯入警告！</translation>
    </message>
    <message>
        <source>Please note that the imported colors will overwrite the existing ones. Do you want to proceed?</source>
        <translation>匯入的顏色將覆蓋現有顏色。要繼續嗎？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation>需要您的協助！</translation>
    </message>
    <message>
        <source>Failed to %1 favorite colors. Please check the file and try again.</source>
        <translation>最愛的顏色%1失敗。請檢查檔案後再試一次。</translation>
    </message>
    <message>
        <source>Select file to export</source>
        <translation>選擇要匯出的檔案</translation>
    </message>
    <message>
        <source>Select file to import</source>
        <translation>選擇要匯入的檔案</translation>
    </message>
    <message>
        <source>ZEL favorite colors files</source>
        <translation>ZEL 最愛顏色檔案</translation>
    </message>
    <message>
        <source>export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>import</source>
        <translation>匯入</translation>
    </message>
    <message>
        <source>Favorite colors exported</source>
        <translation>已匯出最愛的顏色</translation>
    </message>
    <message>
        <source>The favorite colors were written to &quot;%1&quot;.</source>
        <translation>最愛的顏色已寫入「%1」。</translation>
    </message>
</context>
<context>
    <name>ZelCropDialog</name>
    <message>
        <source>Image settings</source>
        <translation>圖片設定</translation>
    </message>
    <message>
        <source>Lock to display aspect ratio</source>
        <translation>鎖定為顯示器長寬比</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Use full image</source>
        <translation>使用完整圖片</translation>
    </message>
</context>
<context>
    <name>ZelDongleAttentionTag</name>
    <message>
        <source>Disconnected</source>
        <translation>已中斷連線</translation>
    </message>
</context>
<context>
    <name>ZelFwAttention</name>
    <message>
        <source>ATTENTION: Please make sure to select the correct device! Flashing your device with a wrong firmware can put it into a permanently unusable state.</source>
        <translation>注意：請務必選擇正確的裝置！寫入錯誤的韌體可能導致裝置永久無法使用。</translation>
    </message>
</context>
<context>
    <name>ZelImageButton</name>
    <message>
        <source>Select</source>
        <translation>選擇</translation>
    </message>
</context>
<context>
    <name>ZelLinkedAppButton</name>
    <message>
        <source>The app was deleted or moved from its previous location.</source>
        <translation>該應用程式已被刪除或已從原位置移走。</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>訊息</translation>
    </message>
    <message>
        <source>Do you want to unlink %1 from %2?</source>
        <translation>要取消 %1 與 %2 的連結嗎？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
</context>
<context>
    <name>ZelMacroRecordingButton</name>
    <message>
        <source>Stop Recording</source>
        <translation>停止錄製</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>開始錄製</translation>
    </message>
</context>
<context>
    <name>ZelMain</name>
    <message>
        <source>The program is already running, but it does not answer. Close it from its tray icon or end it in your system&apos;s task manager, then start it again.</source>
        <translation>程式已在執行，但沒有回應。請透過其系統匣圖示關閉它，或在系統的工作管理員中結束它，然後重新啟動。</translation>
    </message>
</context>
<context>
    <name>ZelPopup</name>
    <message>
        <source>Ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ZelProfileButton</name>
    <message>
        <source>Edit</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>建立副本</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
</context>
<context>
    <name>ZelProfileDialog</name>
    <message>
        <source>Failed to link the executable. The file doesn&apos;t contain a valid path to the installation folder.</source>
        <translation>無法連結該執行檔。檔案中沒有指向安裝資料夾的有效路徑。</translation>
    </message>
    <message>
        <source>%1 is already connected to this profile.</source>
        <translation>%1 已連結到此設定檔。</translation>
    </message>
    <message>
        <source>(Copy)</source>
        <translation>（副本）</translation>
    </message>
    <message>
        <source>Add new profile</source>
        <translation>新增設定檔</translation>
    </message>
    <message>
        <source>Edit profile</source>
        <translation>編輯設定檔</translation>
    </message>
    <message>
        <source>Duplicate profile</source>
        <translation>複製設定檔</translation>
    </message>
    <message>
        <source>Delete profile</source>
        <translation>刪除設定檔</translation>
    </message>
    <message>
        <source>The profile name cannot be empty!</source>
        <translation>設定檔名稱不能空白！</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the profile %1?</source>
        <translation>確定要刪除設定檔 %1 嗎？</translation>
    </message>
    <message>
        <source>This action cannot be undone.</source>
        <translation>此動作無法復原。</translation>
    </message>
    <message>
        <source>Linked Applications</source>
        <translation>連結的應用程式</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>訊息</translation>
    </message>
    <message>
        <source>There are unsaved changes. Do you want to quit and discard them?</source>
        <translation>有未儲存的變更。要捨棄變更並結束嗎？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already connected to profile %2 Do you want to assign it to this profile instead?</source>
        <translation>「%1」已連結到設定檔 %2。要改為將其指派給此設定檔嗎？</translation>
    </message>
    <message>
        <source>On Wayland, only XWayland programs (most games) switch profiles.</source>
        <translation>在 Wayland 下，只有 XWayland 程式（大多數遊戲）會切換設定檔。</translation>
    </message>
</context>
<context>
    <name>ZelShortcutInput</name>
    <message>
        <source>e.g. %1 + %2</source>
        <translation>例如 %1 + %2</translation>
    </message>
    <message>
        <source>Invalid key combination</source>
        <translation>無效的按鍵組合</translation>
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
        <translation>請輸入文字（最多 1000 個字元）</translation>
    </message>
</context>
</TS>
