<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>ActionsContent</name>
    <message>
        <source>Create</source>
        <translation>创建</translation>
    </message>
</context>
<context>
    <name>ActionsDefaultContent</name>
    <message>
        <source>Create a new User Key</source>
        <translation>创建新的用户按键</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>创建</translation>
    </message>
</context>
<context>
    <name>ActionsEditor</name>
    <message>
        <source>Map</source>
        <translation>映射</translation>
    </message>
    <message>
        <source>Macro</source>
        <translation>宏</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Funcs</source>
        <translation>功能</translation>
    </message>
    <message>
        <source>Left Key</source>
        <translation>左键</translation>
    </message>
    <message>
        <source>Middle Key</source>
        <translation>中键</translation>
    </message>
    <message>
        <source>Right Key</source>
        <translation>右键</translation>
    </message>
    <message>
        <source>Key 5 (Forward)</source>
        <translation>按键 5（前进）</translation>
    </message>
    <message>
        <source>Key 4 (Back)</source>
        <translation>按键 4（后退）</translation>
    </message>
    <message>
        <source>Profile Key</source>
        <translation>配置文件键</translation>
    </message>
    <message>
        <source>DPI Key</source>
        <translation>DPI 键</translation>
    </message>
    <message>
        <source>You&apos;ve run out of space on your device. To continue, please delete some Actions or Macros.</source>
        <translation>设备存储空间已满。如需继续，请删除一些操作或宏。</translation>
    </message>
    <message>
        <source>Please define one of the available keys</source>
        <translation>请指定一个可用的按键</translation>
    </message>
    <message>
        <source>Keyboard key</source>
        <translation>键盘按键</translation>
    </message>
    <message>
        <source>Mouse button</source>
        <translation>鼠标按键</translation>
    </message>
    <message>
        <source>Unreleased buttons detected, this may
cause infinite key presses</source>
        <translation>检测到未松开的按键，
可能导致按键被无限触发</translation>
    </message>
    <message>
        <source>Recording Settings</source>
        <translation>录制设置</translation>
    </message>
    <message>
        <source>Fixed Time</source>
        <translation>固定时间</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>Mouse Basic Keys</source>
        <translation>鼠标基本按键</translation>
    </message>
    <message>
        <source>On Wayland, text goes only into XWayland programs (most games).</source>
        <translation>在 Wayland 下，文本只会输入到 XWayland 程序（大多数游戏）中。</translation>
    </message>
    <message>
        <source>Every key you press goes into the macro until you click &quot;%1&quot;.</source>
        <translation>在点击“%1”之前，按下的每个键都会录入宏。</translation>
    </message>
</context>
<context>
    <name>ActionsPanel</name>
    <message>
        <source>User Keys</source>
        <translation>用户按键</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>The firmware version of your device is not supported.</source>
        <translation>不支持您设备的固件版本。</translation>
    </message>
    <message>
        <source>
You can update it via the Device Settings.</source>
        <translation>
您可以在“设备设置”中更新。</translation>
    </message>
</context>
<context>
    <name>DeviceDisplayPanel</name>
    <message>
        <source>Image formats: JPG, JPEG, PNG, BMP</source>
        <translation>图片格式：JPG、JPEG、PNG、BMP</translation>
    </message>
    <message>
        <source>Please choose an image</source>
        <translation>请选择图片</translation>
    </message>
    <message>
        <source>or animation</source>
        <translation>或动画</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>图片文件</translation>
    </message>
    <message>
        <source>Main screen</source>
        <translation>主屏幕</translation>
    </message>
    <message>
        <source>Boot</source>
        <translation>开机画面</translation>
    </message>
    <message>
        <source>This function is applied regardless of profiles</source>
        <translation>此功能的设置不随配置文件改变</translation>
    </message>
    <message>
        <source>Default animation.</source>
        <translation>默认动画。</translation>
    </message>
    <message>
        <source>Default image. Status icons will
be shown only when it is set.</source>
        <translation>默认图片。仅在使用默认图片时
才会显示状态图标。</translation>
    </message>
    <message>
        <source>Opening the picture...</source>
        <translation>正在打开图片...</translation>
    </message>
    <message>
        <source>This picture cannot be opened</source>
        <translation>无法打开此图片</translation>
    </message>
</context>
<context>
    <name>DeviceInfoText</name>
    <message>
        <source>The dongle provides wireless connectivity but cannot be configured.
Use the USB cable for device customization.</source>
        <translation>接收器提供无线连接，但无法进行设置。
如需自定义设备，请使用 USB 线连接。</translation>
    </message>
    <message>
        <source>A new firmware for %1 is available. You can update it via the “Device Settings”.</source>
        <translation>%1 有新固件可用。您可以在“设备设置”中更新。</translation>
    </message>
    <message>
        <source>Please connect the %1
via USB cable to configure it.</source>
        <translation>请使用 USB 线连接 %1
以进行设置。</translation>
    </message>
</context>
<context>
    <name>DeviceNotDetected</name>
    <message>
        <source>No Vorlan device detected</source>
        <translation>未检测到 Vorlan 设备</translation>
    </message>
    <message>
        <source>Please make sure that the application supports your device, then check</source>
        <translation>请确认本应用支持您的设备，然后检查</translation>
    </message>
    <message>
        <source>the USB connection between the device and computer and ensure that</source>
        <translation>设备与电脑之间的 USB 连接，并确保</translation>
    </message>
    <message>
        <source>it is firmly attached to the USB port.</source>
        <translation>设备已牢固插入 USB 端口。</translation>
    </message>
    <message>
        <source>Supported devices:</source>
        <translation>支持的设备：</translation>
    </message>
    <message>
        <source>www.vorlan.com</source>
        <translation>www.vorlan.com</translation>
    </message>
    <message>
        <source>A Vorlan device was found, but you may not open it</source>
        <translation>找到了 Vorlan 设备，但您无权打开它</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message>
        <source>Its USB connection belongs to another user: the udev rules that give it to you are not installed or not applied yet. Install them with these two commands in a terminal; the device then appears by itself.</source>
        <translation>其 USB 连接属于另一个用户：将其分配给您的 udev 规则尚未安装或尚未生效。请在终端中用以下两条命令安装；之后设备会自动出现。</translation>
    </message>
    <message>
        <source>Its USB connection belongs to another user: the udev rules that give it to you are not installed or not applied yet. Install them with these two commands in a terminal, in the folder of the program&apos;s source code; the device then appears by itself.</source>
        <translation>其 USB 连接属于另一个用户：将其分配给您的 udev 规则尚未安装或尚未生效。请在程序源代码所在文件夹中打开终端，用以下两条命令安装；之后设备会自动出现。</translation>
    </message>
</context>
<context>
    <name>DevicePanel</name>
    <message>
        <source>The battery is low, your lightings are turned off!
To see lightings on your device connect it with USB</source>
        <translation>电量不足，灯效已关闭！
如需显示灯效，请通过 USB 连接设备</translation>
    </message>
    <message>
        <source>KB Settings</source>
        <translation>设备设置</translation>
    </message>
    <message>
        <source>Hardware Profiles</source>
        <translation>板载配置文件</translation>
    </message>
    <message>
        <source>Press %1 + %2 to switch between HW profiles.</source>
        <translation>按 %1 + %2 切换板载配置文件。</translation>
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
        <translation>触感预设</translation>
    </message>
    <message>
        <source>Ban/Kick warning</source>
        <translation>封号/踢出警告</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Some games forbid Vernil Step. Turn it off to prevent being kicked or banned.</source>
        <translation>部分游戏禁止使用 Vernil Step。请将其关闭，以免被踢出或封号。</translation>
    </message>
    <message>
        <source>Actions assigned to %1 will work only in &quot;Standard&quot; Mod Tap mode.</source>
        <translation>分配给 %1 的操作仅在 Mod Tap 的“标准”模式下有效。</translation>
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
        <translation>请连接接收器，或将设备切换到 USB 模式。</translation>
    </message>
    <message>
        <source>Hold Ctrl or Alt to unselect 
the lighting effect</source>
        <translation>按住 Ctrl 或 Alt 可取消
选择灯效</translation>
    </message>
    <message>
        <source>The device does not answer as it should</source>
        <translation>设备未按预期响应</translation>
    </message>
    <message>
        <source>It takes no changes: the program keeps writing them, less often as time goes on.</source>
        <translation>设备不接受更改：程序会继续写入，但间隔会逐渐变长。</translation>
    </message>
    <message>
        <source>Changes made on the device itself cannot be followed: its answers do not agree.</source>
        <translation>无法跟随在设备上直接做出的更改：设备的应答不一致。</translation>
    </message>
</context>
<context>
    <name>DeviceSettings</name>
    <message>
        <source>Device Settings</source>
        <translation>设备设置</translation>
    </message>
</context>
<context>
    <name>DeviceSleepMode_Brask</name>
    <message>
        <source>min</source>
        <translation>分钟</translation>
    </message>
</context>
<context>
    <name>DeviceView</name>
    <message>
        <source>Win default</source>
        <translation>Win 默认</translation>
    </message>
    <message>
        <source>Win FN</source>
        <translation>Win Fn</translation>
    </message>
    <message>
        <source>Mac default</source>
        <translation>Mac 默认</translation>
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
        <translation>额外灯效</translation>
    </message>
    <message>
        <source>Dongle Color</source>
        <translation>接收器颜色</translation>
    </message>
    <message>
        <source>Vorlan Logo Color</source>
        <translation>Vorlan 徽标颜色</translation>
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
        <translation>准备更新</translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation>更新固件</translation>
    </message>
</context>
<context>
    <name>FirmwareHelpPopup</name>
    <message>
        <source>Your help is needed!</source>
        <translation>需要您的协助！</translation>
    </message>
    <message>
        <source>Please unplug &amp; replug your VORLAN device.
Please repeat the firmware update process afterwards.</source>
        <translation>请拔下并重新插入您的 VORLAN 设备。
然后重新进行固件更新。</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>The firmware image itself is the cause: repeating the update with the same image will fail the same way. Please wait for a corrected firmware before you repeat it.</source>
        <translation>原因在于固件映像本身：用同一映像重复更新会以同样方式失败。请等待修正后的固件再重试。</translation>
    </message>
</context>
<context>
    <name>FirmwareModelChoice</name>
    <message>
        <source>Select your model</source>
        <translation>选择您的型号</translation>
    </message>
</context>
<context>
    <name>FirmwareSection</name>
    <message>
        <source>FW Version</source>
        <translation>固件版本</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型号</translation>
    </message>
    <message>
        <source>Unspecified</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>FW version status</source>
        <translation>固件版本状态</translation>
    </message>
    <message>
        <source>Update required</source>
        <translation>需要更新</translation>
    </message>
    <message>
        <source>Not supported</source>
        <translation>不支持</translation>
    </message>
    <message>
        <source>Current version</source>
        <translation>当前版本</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已复制</translation>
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
        <translation>强制更新</translation>
    </message>
    <message>
        <source>Please, confirm the model you work with:</source>
        <translation>请确认您使用的型号：</translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation>更新固件</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware update</source>
        <translation>固件更新</translation>
    </message>
    <message>
        <source>Available FW version</source>
        <translation>可用固件版本</translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation>更新固件</translation>
    </message>
    <message>
        <source>Please don&apos;t interrupt the update. Keep this app open and device 
connected.</source>
        <translation>请勿中断更新。请保持本应用打开，并保持设备
连接。</translation>
    </message>
</context>
<context>
    <name>HapticsHelpDialog</name>
    <message>
        <source>Distance</source>
        <translation>间距</translation>
    </message>
    <message>
        <source>Force</source>
        <translation>力度</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>Haptic pattern</source>
        <translation>触感模式</translation>
    </message>
    <message>
        <source>Tick Shape</source>
        <translation>段落形状</translation>
    </message>
    <message>
        <source>Defines the shape of the tactile &quot;bump&quot; you feel with each tick of the wheel.</source>
        <translation>决定滚轮每转过一格时所感受到的触感“颗粒”的形状。</translation>
    </message>
    <message>
        <source>Tick Distance</source>
        <translation>段落间距</translation>
    </message>
    <message>
        <source>Sets how often you feel a tick as you scroll — smaller values mean more frequent bumps.</source>
        <translation>设置滚动时感受到段落的频率，数值越小，颗粒感越密集。</translation>
    </message>
    <message>
        <source>Tick Force</source>
        <translation>段落力度</translation>
    </message>
    <message>
        <source>Controls how strong each haptic tick feels — from subtle to intense feedback.</source>
        <translation>控制每次触感段落的强度，从轻柔到强烈。</translation>
    </message>
    <message>
        <source>Tick Length</source>
        <translation>段落时长</translation>
    </message>
    <message>
        <source>Controls duration of each haptic pulse. Affects how long each feedback event lasts.</source>
        <translation>控制每次触感脉冲的持续时间，影响每次反馈的长短。</translation>
    </message>
    <message>
        <source>Speed compensation</source>
        <translation>速度补偿</translation>
    </message>
    <message>
        <source>Increase or decrease scroll resistance when the wheel is turned faster.</source>
        <translation>滚轮转得更快时，增大或减小滚动阻力。</translation>
    </message>
    <message>
        <source>Freewheel thresh</source>
        <translation>自由滚动阈值</translation>
    </message>
    <message>
        <source>Speed threshold at which the wheel should begin to “freewheel.</source>
        <translation>滚轮开始“自由滚动”的速度阈值。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>HapticsPanel</name>
    <message>
        <source>Preset name</source>
        <translation>预设名称</translation>
    </message>
    <message>
        <source>The preset name cannot be empty!</source>
        <translation>预设名称不能为空！</translation>
    </message>
    <message>
        <source>Tick shape</source>
        <translation>段落形状</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>圆润</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>清脆</translation>
    </message>
    <message>
        <source>Tick parameters</source>
        <translation>段落参数</translation>
    </message>
    <message>
        <source>Tick Distance</source>
        <translation>段落间距</translation>
    </message>
    <message>
        <source>Tick Force</source>
        <translation>段落力度</translation>
    </message>
    <message>
        <source>Tick Length</source>
        <translation>段落时长</translation>
    </message>
    <message>
        <source>Speed Compensation</source>
        <translation>速度补偿</translation>
    </message>
    <message>
        <source>Freewheeling</source>
        <translation>自由滚动</translation>
    </message>
    <message>
        <source>Freewheeling Threshold</source>
        <translation>自由滚动阈值</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Reset preset</source>
        <translation>重置预设</translation>
    </message>
    <message>
        <source>Selected preset settings will be reset to defaults</source>
        <translation>所选预设的设置将恢复为默认值</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
</context>
<context>
    <name>HapticsView</name>
    <message>
        <source>Round haptic pulses with smooth transitions</source>
        <translation>过渡平滑的圆润触感脉冲</translation>
    </message>
    <message>
        <source>Sharp haptic pulses with distinct boundaries</source>
        <translation>边界分明的清脆触感脉冲</translation>
    </message>
</context>
<context>
    <name>IActionConfiguration</name>
    <message>
        <source>Action</source>
        <translation>操作</translation>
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
        <translation>分钟</translation>
    </message>
</context>
<context>
    <name>ILightings</name>
    <message>
        <source>Lighting</source>
        <translation>灯效</translation>
    </message>
</context>
<context>
    <name>InoperableDevice</name>
    <message>
        <source>Complete Firmware update for your device</source>
        <translation>完成设备的固件更新</translation>
    </message>
    <message>
        <source>Update the firmware for your device</source>
        <translation>更新设备的固件</translation>
    </message>
    <message>
        <source>Device rebooted to bootloader mode. Continue FW update?</source>
        <translation>设备已重启进入引导加载模式。是否继续固件更新？</translation>
    </message>
    <message>
        <source>To upgrade you need to connect both, dongle and device via cable.
</source>
        <translation>如需升级，需要用线缆同时连接接收器和设备。
</translation>
    </message>
    <message>
        <source>FW version of your device is not supported.
%1The device will not respond to button presses in bootloader mode.
Do you want to update to the latest version?</source>
        <translation>不支持您设备的固件版本。
%1在引导加载模式下，设备不会响应按键操作。
是否更新到最新版本？</translation>
    </message>
    <message>
        <source>FW version of your device is not supported.
%1Do you want to update to the latest version?</source>
        <translation>不支持您设备的固件版本。
%1是否更新到最新版本？</translation>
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
        <translation>无法在此系统上打开来自文件、导入和已保存设置的图片：系统拒绝了使图片读取程序无法访问您文件的保护措施（%1）。</translation>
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
        <translation>菜单</translation>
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
        <translation>性能</translation>
    </message>
    <message>
        <source>USB Polling Rate (Dongle)</source>
        <translation>USB 回报率（接收器）</translation>
    </message>
    <message>
        <source>USB Polling Rate (Wired)</source>
        <translation>USB 回报率（有线）</translation>
    </message>
    <message>
        <source>System shortcut key lock</source>
        <translation>系统快捷键锁定</translation>
    </message>
    <message>
        <source>After enabling, the selected system</source>
        <translation>启用后，所选的系统快捷键</translation>
    </message>
    <message>
        <source>shortcut keys will be disabled to avoid</source>
        <translation>将被禁用，以免在游戏</translation>
    </message>
    <message>
        <source>accidental out during games or</source>
        <translation>或操作过程中</translation>
    </message>
    <message>
        <source>operations.</source>
        <translation>意外退出。</translation>
    </message>
</context>
<context>
    <name>LightingPanel</name>
    <message>
        <source>Blinking</source>
        <translation>闪烁</translation>
    </message>
    <message>
        <source>Breathing</source>
        <translation>呼吸</translation>
    </message>
    <message>
        <source>Curve</source>
        <translation>曲线</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Radiation</source>
        <translation>辐射</translation>
    </message>
    <message>
        <source>Ripples</source>
        <translation>涟漪</translation>
    </message>
    <message>
        <source>Rolling</source>
        <translation>滚动</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>扫描</translation>
    </message>
    <message>
        <source>Sine Wave</source>
        <translation>正弦波</translation>
    </message>
    <message>
        <source>Single Key</source>
        <translation>单键</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>光谱</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>常亮</translation>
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
        <translation>闪电</translation>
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
        <translation>水波纹</translation>
    </message>
    <message>
        <source>Star Dots</source>
        <translation>星点</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>流动</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>光影</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>层叠</translation>
    </message>
    <message>
        <source>Color Spring</source>
        <translation>彩色泉涌</translation>
    </message>
    <message>
        <source>Silent Snow</source>
        <translation>静雪</translation>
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
        <translation>循环</translation>
    </message>
    <message>
        <source>Color Grid</source>
        <translation>色彩网格</translation>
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
        <translation>系统灯效</translation>
    </message>
    <message>
        <source>System Lighting is overriding your Vorlan lighting. Adjust it in you system settings.</source>
        <translation>系统灯效正在覆盖您的 Vorlan 灯效。请在系统设置中进行调整。</translation>
    </message>
    <message>
        <source>Audio Sync</source>
        <translation>音频同步</translation>
    </message>
    <message>
        <source>Select effect</source>
        <translation>选择效果</translation>
    </message>
    <message>
        <source>This function is only available in wired</source>
        <translation>此功能仅在有线模式下</translation>
    </message>
    <message>
        <source>mode.</source>
        <translation>可用。</translation>
    </message>
    <message>
        <source>Lighting Color</source>
        <translation>灯光颜色</translation>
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
        <translation>互动效果</translation>
    </message>
    <message>
        <source>Lighting speed scales with mouse movement speed.</source>
        <translation>灯效速度随鼠标移动速度变化。</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Click keys to paint them; hold Ctrl or Alt to unpaint. An unpainted key is off and shows black; a key never painted keeps its default colour, white.</source>
        <translation>点击按键即可着色；按住 Ctrl 或 Alt 点击可清除颜色。清除颜色的按键处于关闭状态，显示为黑色；从未着色的按键保持默认颜色白色。</translation>
    </message>
</context>
<context>
    <name>MacroEditor</name>
    <message>
        <source>You&apos;ve run out of space on your device</source>
        <translation>设备存储空间已满</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Delete Choice</source>
        <translation>删除所选</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
</context>
<context>
    <name>MacroTableModel</name>
    <message>
        <source>Key</source>
        <translation>按键</translation>
    </message>
    <message>
        <source>Delay (ms)</source>
        <translation>延迟（毫秒）</translation>
    </message>
</context>
<context>
    <name>MainContent</name>
    <message>
        <source>Lighting</source>
        <translation>灯效</translation>
    </message>
    <message>
        <source>User Keys</source>
        <translation>用户按键</translation>
    </message>
    <message>
        <source>Vernil Step</source>
        <translation>Vernil Step</translation>
    </message>
    <message>
        <source>Haptics</source>
        <translation>触感</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>性能</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>屏幕</translation>
    </message>
    <message>
        <source>Mod Tap</source>
        <translation>Mod Tap</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>声音</translation>
    </message>
</context>
<context>
    <name>MainTrayIcon</name>
    <message>
        <source>The device has a critical battery level. Please plug it into a charger.</source>
        <translation>设备电量严重不足。请连接充电器。</translation>
    </message>
    <message>
        <source>Zelmar v%1</source>
        <translation>Zelmar v%1</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Please open this address in a web browser:</source>
        <translation>请在网页浏览器中打开此地址：</translation>
    </message>
    <message>
        <source>No web browser found</source>
        <translation>未找到网页浏览器</translation>
    </message>
    <message>
        <source>https://www.vorlan.com/support</source>
        <translation>https://www.vorlan.com/support</translation>
    </message>
    <message>
        <source>Remove virtual</source>
        <translation>移除虚拟设备</translation>
    </message>
    <message>
        <source>Add virtual</source>
        <translation>添加虚拟设备</translation>
    </message>
    <message>
        <source>Image is loading</source>
        <translation>正在加载图片</translation>
    </message>
    <message>
        <source>Custom Audio Transmission</source>
        <translation>自定义音频传输</translation>
    </message>
    <message>
        <source>The settings cannot be saved</source>
        <translation>无法保存设置</translation>
    </message>
    <message>
        <source>The settings are saved again</source>
        <translation>设置已重新保存</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2. The program keeps trying. Until it succeeds, what you change is kept only while the program runs.</source>
        <translation>无法写入文件 %1：%2。程序会继续尝试。在成功之前，您所做的更改只在程序运行期间保留。</translation>
    </message>
    <message>
        <source>Everything you changed is in the settings files.</source>
        <translation>您所做的全部更改都已写入设置文件。</translation>
    </message>
    <message>
        <source>Firmware update confirmed</source>
        <translation>固件更新已确认</translation>
    </message>
    <message>
        <source>%1 is back, running the new firmware %2: its update went through after all.</source>
        <translation>%1 已重新连接，正在运行新固件 %2：更新最终还是成功了。</translation>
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
        <translation>可在键盘上切换模式，</translation>
    </message>
    <message>
        <source>the keyboard using %1 + %2 combination</source>
        <translation>使用 %1 + %2 组合键</translation>
    </message>
    <message>
        <source>Actions assigned to these keys will be</source>
        <translation>分配给这些按键的操作</translation>
    </message>
    <message>
        <source>affected by Mod Tap state.</source>
        <translation>会受到 Mod Tap 状态的影响。</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>标准</translation>
    </message>
    <message>
        <source>Keys work as normal %1.</source>
        <translation>按键作为普通%1使用。</translation>
    </message>
    <message>
        <source>Arrows</source>
        <translation>方向键</translation>
    </message>
    <message>
        <source>Keys work as arrow keys. Instead of %1 use %2 key.</source>
        <translation>按键作为方向键使用。请用 %2 键代替 %1。</translation>
    </message>
    <message>
        <source>Short tap for arrows. Hold for %1.</source>
        <translation>短按为方向键，长按为%1。</translation>
    </message>
</context>
<context>
    <name>MousePerformancePanel</name>
    <message>
        <source>Performance</source>
        <translation>性能</translation>
    </message>
    <message>
        <source>Mouse DPI</source>
        <translation>鼠标 DPI</translation>
    </message>
    <message>
        <source>DPI value varies between %1 and %2</source>
        <translation>DPI 数值范围为 %1 至 %2</translation>
    </message>
    <message>
        <source>P%1</source>
        <translation>P%1</translation>
    </message>
    <message>
        <source>USB Polling Rate</source>
        <translation>USB 回报率</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>Debounce period</source>
        <translation>防抖时间</translation>
    </message>
    <message>
        <source>msec</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>Horizontal Scrolling</source>
        <translation>水平滚动</translation>
    </message>
    <message>
        <source>When horizontal scrolling is on, hold the
Forward button to scroll horizontally.</source>
        <translation>开启水平滚动后，按住
前进键即可水平滚动。</translation>
    </message>
</context>
<context>
    <name>NewFirmwareDialog</name>
    <message>
        <source>Firmware Update</source>
        <translation>固件更新</translation>
    </message>
    <message>
        <source>A new firmware %1 is available.</source>
        <translation>新固件 %1 可用。</translation>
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
        <translation>固件更新期间设备将无法使用。您也可以稍后在“设备设置”中开始升级。</translation>
    </message>
</context>
<context>
    <name>NewFirmwareFailedDialog</name>
    <message>
        <source>Complete Firmware update for your device</source>
        <translation>完成设备的固件更新</translation>
    </message>
    <message>
        <source>Failed to communicate with a FW server, please check your internet
connection and try again.</source>
        <translation>无法与固件服务器通信，请检查网络
连接后重试。</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>重试</translation>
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
        <translation>未发现新的更新！</translation>
    </message>
    <message>
        <source>Software downloading...</source>
        <translation>正在下载软件……</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>出了点问题！</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>No update server is configured.</source>
        <translation>未配置更新服务器。</translation>
    </message>
    <message>
        <source>The update server did not answer.</source>
        <translation>更新服务器没有响应。</translation>
    </message>
    <message>
        <source>The update server reported an error.</source>
        <translation>更新服务器报告了错误。</translation>
    </message>
    <message>
        <source>The update server could not be trusted.</source>
        <translation>无法信任更新服务器。</translation>
    </message>
    <message>
        <source>The update list is damaged.</source>
        <translation>更新列表已损坏。</translation>
    </message>
    <message>
        <source>The download is damaged.</source>
        <translation>下载的文件已损坏。</translation>
    </message>
    <message>
        <source>The installer could not be started.</source>
        <translation>无法启动安装程序。</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Checking for update...</source>
        <translation>正在检查更新……</translation>
    </message>
</context>
<context>
    <name>PageAbout</name>
    <message>
        <source>Website:</source>
        <translation>网站：</translation>
    </message>
    <message>
        <source>www.vorlan.com</source>
        <translation>www.vorlan.com</translation>
    </message>
    <message>
        <source>Version Number: v%1</source>
        <translation>版本号：v%1</translation>
    </message>
    <message>
        <source>Vorlan designs keyboards, mice and desk pads for people who care about their tools.</source>
        <translation>Vorlan 为在意工具的人设计键盘、鼠标和桌垫。</translation>
    </message>
</context>
<context>
    <name>PageLanguage</name>
    <message>
        <source>English</source>
        <translation>英语</translation>
    </message>
    <message>
        <source>German</source>
        <translation>德语</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>韩语</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日语</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>乌克兰语</translation>
    </message>
    <message>
        <source>Chinese (China)</source>
        <translation>中文（中国）</translation>
    </message>
    <message>
        <source>Chinese (Taiwan)</source>
        <translation>中文（台湾）</translation>
    </message>
</context>
<context>
    <name>PageShortcuts</name>
    <message>
        <source>Shortcuts</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>Create shortcuts to switch between your profiles via the keyboard.</source>
        <translation>创建快捷键，以便通过键盘切换配置文件。</translation>
    </message>
    <message>
        <source>Profile Shortcuts</source>
        <translation>配置文件快捷键</translation>
    </message>
    <message>
        <source>Press at least one modifier and one character key
on the keyboard to create a shortcut.</source>
        <translation>请在键盘上至少按下一个修饰键和一个字符键
以创建快捷键。</translation>
    </message>
    <message>
        <source>Previous Profile</source>
        <translation>上一个配置文件</translation>
    </message>
    <message>
        <source>Next Profile</source>
        <translation>下一个配置文件</translation>
    </message>
    <message>
        <source>Please note, that the selected shortcuts will keep this function across all your software while Zelmar is running</source>
        <translation>请注意，在 Zelmar 运行期间，所选快捷键会在所有软件中保持此功能</translation>
    </message>
    <message>
        <source>On Wayland, shortcuts work only in XWayland programs (most games).</source>
        <translation>在 Wayland 下，快捷键仅在 XWayland 程序（大多数游戏）中有效。</translation>
    </message>
</context>
<context>
    <name>PageTheme</name>
    <message>
        <source>System</source>
        <translation>跟随系统</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>浅色</translation>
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
        <translation>软件版本</translation>
    </message>
    <message>
        <source>Current version</source>
        <translation>当前版本</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已复制</translation>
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
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Checking for update...</source>
        <translation>正在检查更新……</translation>
    </message>
    <message>
        <source>not checked yet</source>
        <translation>尚未检查</translation>
    </message>
</context>
<context>
    <name>PairingDevices</name>
    <message>
        <source>Please, keep this app open and devices connected.</source>
        <translation>请保持本应用打开，并保持设备连接。</translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation>需要您的协助！</translation>
    </message>
    <message>
        <source>Please unplug &amp; replug your VORLAN devices.
Please repeat the pairing process afterwards.</source>
        <translation>请拔下并重新插入您的 VORLAN 设备。
然后重新进行配对。</translation>
    </message>
    <message>
        <source>Pairing your devices</source>
        <translation>正在配对您的设备</translation>
    </message>
</context>
<context>
    <name>PairingSection</name>
    <message>
        <source> (Switch the device to the WiFi mode)</source>
        <translation>（请将设备切换到 WiFi 模式）</translation>
    </message>
    <message>
        <source>Your device is paired.</source>
        <translation>您的设备已配对。</translation>
    </message>
    <message>
        <source>Your device is not paired.
Please plug in both the device and dongle 
to pair them.</source>
        <translation>您的设备尚未配对。
请同时插入设备和接收器
以进行配对。</translation>
    </message>
    <message>
        <source>Your device is not paired. In order to pair 
a device with a dongle, please make sure 
that only ONE keyboard is connected to the system.</source>
        <translation>您的设备尚未配对。如需将设备
与接收器配对，请确保系统中
只连接了一个键盘。</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>配对</translation>
    </message>
</context>
<context>
    <name>PowerSavingSection</name>
    <message>
        <source>Power saving</source>
        <translation>省电</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>睡眠</translation>
    </message>
    <message>
        <source>Sleep mode activates after short period of inactivity,
conserving power when the keyboard is not in use</source>
        <translation>短时间无操作后进入睡眠模式，
在不使用键盘时节省电量</translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation>休眠</translation>
    </message>
    <message>
        <source>Hibernate turns off the keyboard until a key is
pressed, saving more power when you’re not using it</source>
        <translation>休眠会关闭键盘，直到按下按键，
在不使用时更加省电</translation>
    </message>
    <message>
        <source>Low battery</source>
        <translation>电量低</translation>
    </message>
    <message>
        <source>When the battery reaches the low level, the backlight
will remain active, but the mouse will flash red light every 10 minutes</source>
        <translation>电量低时，背光保持开启，
但鼠标每 10 分钟闪烁一次红灯</translation>
    </message>
    <message>
        <source>Critical battery</source>
        <translation>电量严重不足</translation>
    </message>
    <message>
        <source>When the battery reaches the critical level, the backlight
will be disabled, and the mouse will flash red light every 10 seconds</source>
        <translation>电量严重不足时，背光将关闭，
鼠标每 10 秒闪烁一次红灯</translation>
    </message>
</context>
<context>
    <name>PresetName</name>
    <message>
        <source>Basic</source>
        <translation>基础</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>顺滑</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>精准</translation>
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
        <translation>可执行文件</translation>
    </message>
</context>
<context>
    <name>ProfilesController</name>
    <message>
        <source>Profile</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>无法读取该文件。</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB, more than any export of profiles.</source>
        <translation>该文件大于 %1 MB，超过任何配置文件导出的大小。</translation>
    </message>
    <message>
        <source>The file is not an export of profiles, or it is damaged.</source>
        <translation>该文件不是配置文件导出，或已损坏。</translation>
    </message>
    <message>
        <source>The file was changed after it was exported.</source>
        <translation>该文件在导出后被修改过。</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; links %2 programs, more than %3.</source>
        <translation>配置文件“%1”关联了 %2 个程序，超过 %3 个。</translation>
    </message>
    <message>
        <source>The file holds more than a profile keeps (%1: %2).</source>
        <translation>该文件包含的内容超出配置文件所保存的范围（%1: %2）。</translation>
    </message>
    <message>
        <source>The file holds what no export of profiles holds (%1: %2).</source>
        <translation>该文件包含任何配置文件导出都没有的内容（%1: %2）。</translation>
    </message>
    <message>
        <source>The file nests its settings deeper than the settings file can hold.</source>
        <translation>该文件的设置嵌套层数超过设置文件所能容纳的深度。</translation>
    </message>
    <message>
        <source>With these profiles the settings file would grow past %1 MB.</source>
        <translation>加入这些配置文件后，设置文件将超过 %1 MB。</translation>
    </message>
    <message>
        <source>Another file of profiles is being imported.</source>
        <translation>正在导入另一个配置文件的文件。</translation>
    </message>
</context>
<context>
    <name>ProfilesMenu</name>
    <message>
        <source>import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Select file to import</source>
        <translation>选择要导入的文件</translation>
    </message>
    <message>
        <source>Select file to export</source>
        <translation>选择要导出的文件</translation>
    </message>
    <message>
        <source>Please choose an image</source>
        <translation>请选择图片</translation>
    </message>
    <message>
        <source>Please choose an app</source>
        <translation>请选择应用</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>图片文件</translation>
    </message>
    <message>
        <source>ZEL profile files</source>
        <translation>ZEL 配置文件</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <source>Import profiles</source>
        <translation>导入配置文件</translation>
    </message>
    <message>
        <source>Export profiles</source>
        <translation>导出配置文件</translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation>需要您的协助！</translation>
    </message>
    <message>
        <source>Failed to %1 profiles. Please check the file and try again.</source>
        <translation>配置文件%1失败。请检查文件后重试。</translation>
    </message>
    <message>
        <source>This picture cannot be opened</source>
        <translation>无法打开此图片</translation>
    </message>
</context>
<context>
    <name>SOCDHelpDialog</name>
    <message>
        <source>Vernil step description</source>
        <translation>Vernil Step 说明</translation>
    </message>
    <message>
        <source>Vernil step OFF</source>
        <translation>Vernil Step 关闭</translation>
    </message>
    <message>
        <source>Vernil step ON</source>
        <translation>Vernil Step 开启</translation>
    </message>
    <message>
        <source>Standard gaming keyboards cancel out opposing inputs (like A + D), causing your
character to stop until one key is released. Vernil Step prioritizes your last input.
This allows you to change directions instantly without releasing the previous key,
ensuring fluid movement during combat.</source>
        <translation>普通游戏键盘会抵消相反方向的输入（如 A + D），导致您的
角色停下，直到松开其中一个键。Vernil Step 会优先响应您最后的输入。
无需松开前一个键即可立即改变方向，
确保战斗中移动流畅。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>SOCDListModel</name>
    <message>
        <source>Later input priority</source>
        <translation>后输入优先</translation>
    </message>
    <message>
        <source>Absolute priority</source>
        <translation>绝对优先</translation>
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
开启/关闭此功能</translation>
    </message>
    <message>
        <source>Vernil step is turned off. </source>
        <translation>Vernil Step 已关闭。</translation>
    </message>
    <message>
        <source>Turn on the toggle above, or press %2 + %3 to get started.</source>
        <translation>请打开上方的开关，或按 %2 + %3 开始使用。</translation>
    </message>
    <message>
        <source>Keys combinations (%1/%2)</source>
        <translation>按键组合（%1/%2）</translation>
    </message>
    <message>
        <source>Select a slot to reassign</source>
        <translation>选择要重新分配的位置</translation>
    </message>
    <message>
        <source>Priority key</source>
        <translation>优先键</translation>
    </message>
    <message>
        <source>Later input priority</source>
        <translation>后输入优先</translation>
    </message>
    <message>
        <source>Last pressed key has priority. On release, the previous key resumes.</source>
        <translation>最后按下的键优先。松开后恢复前一个键。</translation>
    </message>
    <message>
        <source>Absolute priority</source>
        <translation>绝对优先</translation>
    </message>
    <message>
        <source>If both keys are pressed, the selected key has priority.</source>
        <translation>同时按下两个键时，所选键优先。</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>中立</translation>
    </message>
    <message>
        <source>If both keys are pressed, neither activates.</source>
        <translation>同时按下两个键时，两个键均不生效。</translation>
    </message>
    <message>
        <source>How it works</source>
        <translation>工作原理</translation>
    </message>
</context>
<context>
    <name>SOCDReassignSlot</name>
    <message>
        <source>Click to reassign</source>
        <translation>点击重新分配</translation>
    </message>
    <message>
        <source>Select a new key</source>
        <translation>选择新按键</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>主题</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>SW Version</source>
        <translation>软件版本</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>SettingsSetAside</name>
    <message>
        <source>To get your profiles back, import a file you exported them to with &quot;Import profiles&quot; in the profiles menu. To get every setting back, close the program and put a backup copy of the settings file in its place:</source>
        <translation>要找回配置文件，请通过配置文件菜单中的“导入配置文件”导入您导出的文件。要找回全部设置，请关闭程序，并将设置文件的备份放到原位置：</translation>
    </message>
    <message>
        <source>To get it back, close the program and put a backup copy of the file in its place:</source>
        <translation>要找回它，请关闭程序，并将该文件的备份放到原位置：</translation>
    </message>
    <message>
        <source>Your profiles could not be read: the settings file was changed outside the program. The program started with one new profile. The old profiles are kept unchanged under the key &quot;%1&quot; in:</source>
        <translation>无法读取您的配置文件：设置文件在程序之外被修改过。程序以一个新配置文件启动。旧的配置文件已原样保留在键“%1”下，位于：</translation>
    </message>
    <message>
        <source>To get them back, import a file you exported them to with &quot;Import profiles&quot; in the profiles menu, or close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation>要找回它们，请通过配置文件菜单中的“导入配置文件”导入您导出的文件，或关闭程序，撤销对该文件的修改，并将保留的值放回键“%1”下。</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; could not be read: the settings file was changed outside the program. The program started with their defaults. The old value is kept unchanged under the key &quot;%2&quot; in:</source>
        <translation>无法读取设置“%1”：设置文件在程序之外被修改过。程序以其默认值启动。旧的值已原样保留在键“%2”下，位于：</translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation>要找回它，请关闭程序，撤销对该文件的修改，并将保留的值放回键“%1”下。</translation>
    </message>
    <message>
        <source>Some settings could not be read</source>
        <translation>部分设置无法读取</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Some profiles could not be read (%1), so the program started without them: %2. All profiles as they were are kept unchanged under the key &quot;%3&quot; in:</source>
        <translation>部分配置文件无法读取（%1），因此程序在没有它们的情况下启动：%2。所有配置文件已按原样保留在键“%3”下，位于：</translation>
    </message>
    <message>
        <source>Your profiles could not be read (%1). The program started with one new profile. The old profiles are kept unchanged under the key &quot;%2&quot; in:</source>
        <translation>无法读取您的配置文件（%1）。程序以一个新配置文件启动。旧的配置文件已原样保留在键“%2”下，位于：</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of device %2 in the profile &quot;%3&quot; could not be read (%4). The program uses their defaults. The old value is kept beside them in that profile, under the key &quot;%5&quot;, in:</source>
        <translation>无法读取配置文件“%3”中设备 %2 的设置“%1”（%4）。程序使用其默认值。旧的值已保留在该配置文件中，位于键“%5”下，文件：</translation>
    </message>
    <message>
        <source>The file %1 could not be read%2 and could not be moved aside. The program started without what it holds, and does not write that file while it runs, so nothing in it is lost. The file is:</source>
        <translation>无法读取文件 %1%2，也无法将其移开。程序在没有其内容的情况下启动，并且在运行期间不会写入该文件，因此其中的内容不会丢失。该文件是：</translation>
    </message>
    <message>
        <source>To use it again, close the program, make the file readable for you, or move it away to start anew, and start the program again.</source>
        <translation>要再次使用它，请关闭程序，使该文件可供您读取，或将其移走以重新开始，然后重新启动程序。</translation>
    </message>
    <message>
        <source>The settings file could not be read%1, so the program started with its default settings and one new profile. The file was kept unchanged as:</source>
        <translation>无法读取设置文件%1，因此程序以默认设置和一个新配置文件启动。该文件已原样保留为：</translation>
    </message>
    <message>
        <source>The file %1 could not be read%2, so the program started without what it held. The file was kept unchanged as:</source>
        <translation>无法读取文件 %1%2，因此程序在没有其内容的情况下启动。该文件已原样保留为：</translation>
    </message>
    <message>
        <source>Part of the settings file could not be read: &quot;%1&quot; does not hold what the program stores there. The program started without what it held. It is kept unchanged under the key &quot;%2&quot; in:</source>
        <translation>无法读取设置文件的一部分：“%1”中不是程序在此存储的内容。程序在没有这部分内容的情况下启动。它已原样保留在键“%2”下，位于：</translation>
    </message>
    <message>
        <source>The settings of the device %1 could not be read: the settings file was changed outside the program. The device starts with its defaults. They are kept unchanged under the key &quot;%2&quot; of &quot;devices&quot; in:</source>
        <translation>无法读取设备 %1 的设置：设置文件在程序之外被修改过。该设备以默认值启动。这些设置已原样保留在“devices”的键“%2”下，位于：</translation>
    </message>
    <message>
        <source>To get them back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation>要找回它们，请关闭程序，撤销对该文件的修改，并将保留的值放回键“%1”下。</translation>
    </message>
    <message>
        <source>The record of what the device %1 still had to be sent could not be read, so the program sends the device all of its settings again. The record is kept unchanged under the key &quot;%2&quot; of that device in:</source>
        <translation>无法读取设备 %1 尚待发送内容的记录，因此程序会将全部设置重新发送给该设备。该记录已原样保留在该设备的键“%2”下，位于：</translation>
    </message>
    <message>
        <source>Nothing needs to be done.</source>
        <translation>无需进行任何操作。</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of the device %2 in the profile &quot;%3&quot; could not be read: the settings file was changed outside the program. The device took their defaults in that profile. The old value is kept unchanged beside them, under the key &quot;%4&quot;, in:</source>
        <translation>无法读取配置文件“%3”中设备 %2 的设置“%1”：设置文件在程序之外被修改过。该设备在此配置文件中采用了默认值。旧的值已原样保留在旁边的键“%4”下，位于：</translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot; of that device in that profile.</source>
        <translation>要找回它，请关闭程序，撤销对该文件的修改，并将保留的值放回该配置文件中该设备的键“%1”下。</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of the device %2 could not be read: the settings file was changed outside the program. The device took their defaults. The old value is kept unchanged under the key &quot;%3&quot; of that device in:</source>
        <translation>无法读取设备 %2 的设置“%1”：设置文件在程序之外被修改过。该设备采用了默认值。旧的值已原样保留在该设备的键“%3”下，位于：</translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot; of that device.</source>
        <translation>要找回它，请关闭程序，撤销对该文件的修改，并将保留的值放回该设备的键“%1”下。</translation>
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
        <translation>侧边灯效</translation>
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
        <translation>有新版本的软件可用！</translation>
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
        <translation>将下载安装程序，安装期间应用会关闭。%1</translation>
    </message>
    <message>
        <source>&lt;br/&gt;You can do this later in &lt;span style=&quot;color:%1&quot;&gt;Settings &gt; Software version&lt;/span&gt;.</source>
        <translation>&lt;br/&gt;您也可以稍后在&lt;span style=&quot;color:%1&quot;&gt;设置 &gt; 软件版本&lt;/span&gt;中进行。</translation>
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
        <translation>丝滑音</translation>
    </message>
    <message>
        <source>Step Echo</source>
        <translation>步履回声</translation>
    </message>
    <message>
        <source>Iron Clack</source>
        <translation>金属铿锵</translation>
    </message>
    <message>
        <source>Lyre Click</source>
        <translation>竖琴轻点</translation>
    </message>
    <message>
        <source>Horn Call</source>
        <translation>号角声</translation>
    </message>
    <message>
        <source>Pond Croak</source>
        <translation>池塘蛙鸣</translation>
    </message>
    <message>
        <source>Toy Squeak</source>
        <translation>玩具吱吱</translation>
    </message>
    <message>
        <source>Cheeky Pop</source>
        <translation>俏皮啵声</translation>
    </message>
    <message>
        <source>Custom 1</source>
        <translation>自定义 1</translation>
    </message>
    <message>
        <source>Custom 2</source>
        <translation>自定义 2</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>声音</translation>
    </message>
    <message>
        <source>Select predefined sound</source>
        <translation>选择预设声音</translation>
    </message>
    <message>
        <source>Upload your personal sound</source>
        <translation>上传您自己的声音</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Duration Limit Exceeded</source>
        <translation>超出时长限制</translation>
    </message>
    <message>
        <source>Unsupported File Format</source>
        <translation>不支持的文件格式</translation>
    </message>
    <message>
        <source>The file you uploaded isn&apos;t supported. Please make sure your file is in .wav format and try again.</source>
        <translation>不支持您上传的文件。请确认文件为 .wav 格式后重试。</translation>
    </message>
    <message>
        <source>Please choose a file</source>
        <translation>请选择文件</translation>
    </message>
    <message>
        <source>WAV file</source>
        <translation>WAV 文件</translation>
    </message>
    <message>
        <source>Key sounds are off. Turn on the switch above to choose or upload a sound.</source>
        <translation>按键音已关闭。打开上方的开关即可选择或上传声音。</translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation>音频文件</translation>
    </message>
    <message>
        <source>The audio file duration cannot exceed 0.46 seconds.</source>
        <translation>音频文件时长不能超过 0.46 秒。</translation>
    </message>
    <message>
        <source>The audio file you uploaded exceeds the maximum allowed duration of 0.46 seconds.</source>
        <translation>您上传的音频文件超过了允许的最长时长 0.46 秒。</translation>
    </message>
</context>
<context>
    <name>ZelAudioSyncDialog</name>
    <message>
        <source>Dancing Notes</source>
        <translation>跳动音符</translation>
    </message>
    <message>
        <source>Surging Sound Waves</source>
        <translation>澎湃声波</translation>
    </message>
    <message>
        <source>Angel Wings</source>
        <translation>天使之翼</translation>
    </message>
    <message>
        <source>Blossoming Heart</source>
        <translation>绽放之心</translation>
    </message>
    <message>
        <source>Audio Sync Settings</source>
        <translation>音频同步设置</translation>
    </message>
    <message>
        <source>Works only when the application is running.</source>
        <translation>仅在应用运行时有效。</translation>
    </message>
    <message>
        <source>When audio is detected on your PC, the keyboard switches to a dynamic lighting animation, then returns to your selected lighting effect once sound stops.</source>
        <translation>当电脑播放音频时，键盘会切换为动态灯光动画，声音停止后恢复为您选择的灯效。</translation>
    </message>
    <message>
        <source>Select style:</source>
        <translation>选择样式：</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>ZelAudioSyncProblem</name>
    <message>
        <source>The music cannot be heard</source>
        <translation>无法听到音乐</translation>
    </message>
    <message>
        <source>No sound server is running (PulseAudio or PipeWire), so the sound of this computer cannot be listened to. Start one, then switch Audio Sync off and on again.</source>
        <translation>没有正在运行的声音服务器（PulseAudio 或 PipeWire），因此无法获取本计算机的声音。请启动一个，然后关闭再打开音频同步。</translation>
    </message>
    <message>
        <source>The sound server has no output to listen to. Choose a sound output, then switch Audio Sync off and on again.</source>
        <translation>声音服务器没有可获取的输出。请选择一个声音输出，然后关闭再打开音频同步。</translation>
    </message>
    <message>
        <source>Listening to the sound of this computer failed. Switch Audio Sync off and on again to retry.</source>
        <translation>获取本计算机的声音失败。请关闭再打开音频同步以重试。</translation>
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
        <translation>自定义颜色</translation>
    </message>
    <message>
        <source>Color Preview</source>
        <translation>颜色预览</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Add to Favorite</source>
        <translation>添加到收藏</translation>
    </message>
    <message>
        <source>Please choose a cell</source>
        <translation>请选择一个格子</translation>
    </message>
    <message>
        <source>Favorite Colors</source>
        <translation>收藏的颜色</translation>
    </message>
    <message>
        <source>Import favorite colors</source>
        <translation>导入收藏的颜色</translation>
    </message>
    <message>
        <source>Export favorite colors</source>
        <translation>导出收藏的颜色</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Import warning!</source>
        <translation>导入警告！</translation>
    </message>
    <message>
        <source>Please note that the imported colors will overwrite the existing ones. Do you want to proceed?</source>
        <translation>导入的颜色将覆盖现有颜色。是否继续？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation>需要您的协助！</translation>
    </message>
    <message>
        <source>Failed to %1 favorite colors. Please check the file and try again.</source>
        <translation>收藏的颜色%1失败。请检查文件后重试。</translation>
    </message>
    <message>
        <source>Select file to export</source>
        <translation>选择要导出的文件</translation>
    </message>
    <message>
        <source>Select file to import</source>
        <translation>选择要导入的文件</translation>
    </message>
    <message>
        <source>ZEL favorite colors files</source>
        <translation>ZEL 收藏颜色文件</translation>
    </message>
    <message>
        <source>export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Favorite colors exported</source>
        <translation>已导出收藏的颜色</translation>
    </message>
    <message>
        <source>The favorite colors were written to &quot;%1&quot;.</source>
        <translation>收藏的颜色已写入“%1”。</translation>
    </message>
</context>
<context>
    <name>ZelCropDialog</name>
    <message>
        <source>Image settings</source>
        <translation>图片设置</translation>
    </message>
    <message>
        <source>Lock to display aspect ratio</source>
        <translation>锁定为显示屏宽高比</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Use full image</source>
        <translation>使用完整图片</translation>
    </message>
</context>
<context>
    <name>ZelDongleAttentionTag</name>
    <message>
        <source>Disconnected</source>
        <translation>已断开连接</translation>
    </message>
</context>
<context>
    <name>ZelFwAttention</name>
    <message>
        <source>ATTENTION: Please make sure to select the correct device! Flashing your device with a wrong firmware can put it into a permanently unusable state.</source>
        <translation>注意：请务必选择正确的设备！刷入错误的固件可能导致设备永久无法使用。</translation>
    </message>
</context>
<context>
    <name>ZelImageButton</name>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
</context>
<context>
    <name>ZelLinkedAppButton</name>
    <message>
        <source>The app was deleted or moved from its previous location.</source>
        <translation>该应用已被删除或已从原位置移走。</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>Do you want to unlink %1 from %2?</source>
        <translation>是否取消 %1 与 %2 的关联？</translation>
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
        <translation>停止录制</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>开始录制</translation>
    </message>
</context>
<context>
    <name>ZelMain</name>
    <message>
        <source>The program is already running, but it does not answer. Close it from its tray icon or end it in your system&apos;s task manager, then start it again.</source>
        <translation>程序已在运行，但没有响应。请通过其托盘图标关闭它，或在系统的任务管理器中结束它，然后重新启动。</translation>
    </message>
</context>
<context>
    <name>ZelPopup</name>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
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
        <translation>编辑</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>创建副本</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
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
        <translation>无法关联该可执行文件。文件中没有指向安装文件夹的有效路径。</translation>
    </message>
    <message>
        <source>%1 is already connected to this profile.</source>
        <translation>%1 已关联到此配置文件。</translation>
    </message>
    <message>
        <source>(Copy)</source>
        <translation>（副本）</translation>
    </message>
    <message>
        <source>Add new profile</source>
        <translation>添加新配置文件</translation>
    </message>
    <message>
        <source>Edit profile</source>
        <translation>编辑配置文件</translation>
    </message>
    <message>
        <source>Duplicate profile</source>
        <translation>复制配置文件</translation>
    </message>
    <message>
        <source>Delete profile</source>
        <translation>删除配置文件</translation>
    </message>
    <message>
        <source>The profile name cannot be empty!</source>
        <translation>配置文件名称不能为空！</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the profile %1?</source>
        <translation>确定要删除配置文件 %1 吗？</translation>
    </message>
    <message>
        <source>This action cannot be undone.</source>
        <translation>此操作无法撤销。</translation>
    </message>
    <message>
        <source>Linked Applications</source>
        <translation>关联的应用</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>There are unsaved changes. Do you want to quit and discard them?</source>
        <translation>有未保存的更改。是否放弃更改并退出？</translation>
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
        <translation>“%1”已关联到配置文件 %2。是否改为将其分配给此配置文件？</translation>
    </message>
    <message>
        <source>On Wayland, only XWayland programs (most games) switch profiles.</source>
        <translation>在 Wayland 下，只有 XWayland 程序（大多数游戏）会切换配置文件。</translation>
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
        <translation>无效的按键组合</translation>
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
        <translation>请输入文本（最多 1000 个字符）</translation>
    </message>
</context>
</TS>
