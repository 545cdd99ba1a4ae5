<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>ActionsContent</name>
    <message>
        <source>Create</source>
        <translation>作成</translation>
    </message>
</context>
<context>
    <name>ActionsDefaultContent</name>
    <message>
        <source>Create a new User Key</source>
        <translation>新しいユーザーキーを作成</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>作成</translation>
    </message>
</context>
<context>
    <name>ActionsEditor</name>
    <message>
        <source>Map</source>
        <translation>割り当て</translation>
    </message>
    <message>
        <source>Macro</source>
        <translation>マクロ</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>Funcs</source>
        <translation>機能</translation>
    </message>
    <message>
        <source>Left Key</source>
        <translation>左ボタン</translation>
    </message>
    <message>
        <source>Middle Key</source>
        <translation>中央ボタン</translation>
    </message>
    <message>
        <source>Right Key</source>
        <translation>右ボタン</translation>
    </message>
    <message>
        <source>Key 5 (Forward)</source>
        <translation>ボタン 5（進む）</translation>
    </message>
    <message>
        <source>Key 4 (Back)</source>
        <translation>ボタン 4（戻る）</translation>
    </message>
    <message>
        <source>Profile Key</source>
        <translation>プロファイルボタン</translation>
    </message>
    <message>
        <source>DPI Key</source>
        <translation>DPI ボタン</translation>
    </message>
    <message>
        <source>You&apos;ve run out of space on your device. To continue, please delete some Actions or Macros.</source>
        <translation>デバイスの空き容量がなくなりました。続けるには、アクションまたはマクロをいくつか削除してください。</translation>
    </message>
    <message>
        <source>Please define one of the available keys</source>
        <translation>使用可能なキーのいずれかを指定してください</translation>
    </message>
    <message>
        <source>Keyboard key</source>
        <translation>キーボードのキー</translation>
    </message>
    <message>
        <source>Mouse button</source>
        <translation>マウスボタン</translation>
    </message>
    <message>
        <source>Unreleased buttons detected, this may
cause infinite key presses</source>
        <translation>離されていないボタンが検出されました。
キーが押され続ける可能性があります</translation>
    </message>
    <message>
        <source>Recording Settings</source>
        <translation>記録の設定</translation>
    </message>
    <message>
        <source>Fixed Time</source>
        <translation>固定時間</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ミリ秒</translation>
    </message>
    <message>
        <source>Mouse Basic Keys</source>
        <translation>マウスの基本ボタン</translation>
    </message>
    <message>
        <source>On Wayland, text goes only into XWayland programs (most games).</source>
        <translation>Wayland ではテキストは XWayland プログラム（ほとんどのゲーム）にのみ入力されます。</translation>
    </message>
    <message>
        <source>Every key you press goes into the macro until you click &quot;%1&quot;.</source>
        <translation>「%1」をクリックするまで、押したキーはすべてマクロに記録されます。</translation>
    </message>
</context>
<context>
    <name>ActionsPanel</name>
    <message>
        <source>User Keys</source>
        <translation>ユーザーキー</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>The firmware version of your device is not supported.</source>
        <translation>お使いのデバイスのファームウェアバージョンはサポートされていません。</translation>
    </message>
    <message>
        <source>
You can update it via the Device Settings.</source>
        <translation>
「デバイス設定」から更新できます。</translation>
    </message>
</context>
<context>
    <name>DeviceDisplayPanel</name>
    <message>
        <source>Image formats: JPG, JPEG, PNG, BMP</source>
        <translation>画像形式: JPG、JPEG、PNG、BMP</translation>
    </message>
    <message>
        <source>Please choose an image</source>
        <translation>画像を選択してください</translation>
    </message>
    <message>
        <source>or animation</source>
        <translation>（またはアニメーション）</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>画像ファイル</translation>
    </message>
    <message>
        <source>Main screen</source>
        <translation>メイン画面</translation>
    </message>
    <message>
        <source>Boot</source>
        <translation>起動画面</translation>
    </message>
    <message>
        <source>This function is applied regardless of profiles</source>
        <translation>この機能はプロファイルに関係なく適用されます</translation>
    </message>
    <message>
        <source>Default animation.</source>
        <translation>既定のアニメーションです。</translation>
    </message>
    <message>
        <source>Default image. Status icons will
be shown only when it is set.</source>
        <translation>既定の画像です。ステータスアイコンは
この画像のときだけ表示されます。</translation>
    </message>
    <message>
        <source>Opening the picture...</source>
        <translation>画像を開いています...</translation>
    </message>
    <message>
        <source>This picture cannot be opened</source>
        <translation>この画像は開けません</translation>
    </message>
</context>
<context>
    <name>DeviceInfoText</name>
    <message>
        <source>The dongle provides wireless connectivity but cannot be configured.
Use the USB cable for device customization.</source>
        <translation>ドングルはワイヤレス接続を提供しますが、設定はできません。
デバイスをカスタマイズするには USB ケーブルで接続してください。</translation>
    </message>
    <message>
        <source>A new firmware for %1 is available. You can update it via the “Device Settings”.</source>
        <translation>%1 の新しいファームウェアがあります。「デバイス設定」から更新できます。</translation>
    </message>
    <message>
        <source>Please connect the %1
via USB cable to configure it.</source>
        <translation>%1 を設定するには
USB ケーブルで接続してください。</translation>
    </message>
</context>
<context>
    <name>DeviceNotDetected</name>
    <message>
        <source>No Vorlan device detected</source>
        <translation>Vorlan デバイスが検出されません</translation>
    </message>
    <message>
        <source>Please make sure that the application supports your device, then check</source>
        <translation>アプリがお使いのデバイスに対応していることを確認してから、</translation>
    </message>
    <message>
        <source>the USB connection between the device and computer and ensure that</source>
        <translation>デバイスとコンピューターの USB 接続を確認し、</translation>
    </message>
    <message>
        <source>it is firmly attached to the USB port.</source>
        <translation>USB ポートにしっかり差し込まれていることを確かめてください。</translation>
    </message>
    <message>
        <source>Supported devices:</source>
        <translation>対応デバイス:</translation>
    </message>
    <message>
        <source>www.vorlan.com</source>
        <translation>www.vorlan.com</translation>
    </message>
    <message>
        <source>A Vorlan device was found, but you may not open it</source>
        <translation>Vorlan デバイスが見つかりましたが、開く権限がありません</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>コピーしました</translation>
    </message>
    <message>
        <source>Its USB connection belongs to another user: the udev rules that give it to you are not installed or not applied yet. Install them with these two commands in a terminal; the device then appears by itself.</source>
        <translation>この USB 接続は別のユーザーに属しています。接続をあなたに割り当てる udev ルールがインストールされていないか、まだ適用されていません。端末で次の 2 つのコマンドを実行してインストールしてください。デバイスは自動的に表示されます。</translation>
    </message>
    <message>
        <source>Its USB connection belongs to another user: the udev rules that give it to you are not installed or not applied yet. Install them with these two commands in a terminal, in the folder of the program&apos;s source code; the device then appears by itself.</source>
        <translation>この USB 接続は別のユーザーに属しています。接続をあなたに割り当てる udev ルールがインストールされていないか、まだ適用されていません。プログラムのソースコードのフォルダーで端末を開き、次の 2 つのコマンドでインストールしてください。デバイスは自動的に表示されます。</translation>
    </message>
</context>
<context>
    <name>DevicePanel</name>
    <message>
        <source>The battery is low, your lightings are turned off!
To see lightings on your device connect it with USB</source>
        <translation>バッテリー残量が少ないため、ライティングがオフになっています。
ライティングを表示するには USB で接続してください</translation>
    </message>
    <message>
        <source>KB Settings</source>
        <translation>デバイス設定</translation>
    </message>
    <message>
        <source>Hardware Profiles</source>
        <translation>ハードウェアプロファイル</translation>
    </message>
    <message>
        <source>Press %1 + %2 to switch between HW profiles.</source>
        <translation>%1 + %2 を押すとハードウェアプロファイルを切り替えられます。</translation>
    </message>
    <message>
        <source>Win mode</source>
        <translation>Win モード</translation>
    </message>
    <message>
        <source>Mac mode</source>
        <translation>Mac モード</translation>
    </message>
    <message>
        <source>Haptic presets</source>
        <translation>ハプティクスのプリセット</translation>
    </message>
    <message>
        <source>Ban/Kick warning</source>
        <translation>BAN／キックの警告</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Some games forbid Vernil Step. Turn it off to prevent being kicked or banned.</source>
        <translation>ゲームによっては Vernil Step が禁止されています。キックや BAN を避けるにはオフにしてください。</translation>
    </message>
    <message>
        <source>Actions assigned to %1 will work only in &quot;Standard&quot; Mod Tap mode.</source>
        <translation>%1 に割り当てたアクションは、Mod Tap が「標準」モードのときだけ動作します。</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>明るさ</translation>
    </message>
    <message>
        <source>Connect the dongle or switch the device to the USB mode.</source>
        <translation>ドングルを接続するか、デバイスを USB モードに切り替えてください。</translation>
    </message>
    <message>
        <source>Hold Ctrl or Alt to unselect 
the lighting effect</source>
        <translation>Ctrl または Alt を押したままで
ライティング効果の選択を解除</translation>
    </message>
    <message>
        <source>The device does not answer as it should</source>
        <translation>デバイスが正しく応答しません</translation>
    </message>
    <message>
        <source>It takes no changes: the program keeps writing them, less often as time goes on.</source>
        <translation>変更を受け付けません。プログラムは書き込みを続けますが、時間とともに間隔が長くなります。</translation>
    </message>
    <message>
        <source>Changes made on the device itself cannot be followed: its answers do not agree.</source>
        <translation>デバイス本体で行った変更を追跡できません。応答が一致しません。</translation>
    </message>
</context>
<context>
    <name>DeviceSettings</name>
    <message>
        <source>Device Settings</source>
        <translation>デバイス設定</translation>
    </message>
</context>
<context>
    <name>DeviceSleepMode_Brask</name>
    <message>
        <source>min</source>
        <translation>分</translation>
    </message>
</context>
<context>
    <name>DeviceView</name>
    <message>
        <source>Win default</source>
        <translation>Win 標準</translation>
    </message>
    <message>
        <source>Win FN</source>
        <translation>Win Fn</translation>
    </message>
    <message>
        <source>Mac default</source>
        <translation>Mac 標準</translation>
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
        <translation>追加ライティング</translation>
    </message>
    <message>
        <source>Dongle Color</source>
        <translation>ドングルの色</translation>
    </message>
    <message>
        <source>Vorlan Logo Color</source>
        <translation>Vorlan ロゴの色</translation>
    </message>
</context>
<context>
    <name>FirmwareDevice</name>
    <message>
        <source>Unspecified</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Prepare for update</source>
        <translation>更新の準備</translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation>ファームウェアを更新</translation>
    </message>
</context>
<context>
    <name>FirmwareHelpPopup</name>
    <message>
        <source>Your help is needed!</source>
        <translation>ご協力をお願いします</translation>
    </message>
    <message>
        <source>Please unplug &amp; replug your VORLAN device.
Please repeat the firmware update process afterwards.</source>
        <translation>VORLAN デバイスを取り外して、もう一度接続してください。
その後、ファームウェアの更新をやり直してください。</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The firmware image itself is the cause: repeating the update with the same image will fail the same way. Please wait for a corrected firmware before you repeat it.</source>
        <translation>原因はファームウェアイメージそのものです。同じイメージで更新を繰り返しても同じように失敗します。修正されたファームウェアが提供されるまでお待ちください。</translation>
    </message>
</context>
<context>
    <name>FirmwareModelChoice</name>
    <message>
        <source>Select your model</source>
        <translation>モデルを選択</translation>
    </message>
</context>
<context>
    <name>FirmwareSection</name>
    <message>
        <source>FW Version</source>
        <translation>FW バージョン</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>Unspecified</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>FW version status</source>
        <translation>FW バージョンの状態</translation>
    </message>
    <message>
        <source>Update required</source>
        <translation>更新が必要</translation>
    </message>
    <message>
        <source>Not supported</source>
        <translation>非対応</translation>
    </message>
    <message>
        <source>Current version</source>
        <translation>現在のバージョン</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>コピーしました</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>利用可能な更新</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>最新の状態</translation>
    </message>
    <message>
        <source>Force update</source>
        <translation>強制的に更新</translation>
    </message>
    <message>
        <source>Please, confirm the model you work with:</source>
        <translation>お使いのモデルを確認してください:</translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation>ファームウェアを更新</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware update</source>
        <translation>ファームウェアの更新</translation>
    </message>
    <message>
        <source>Available FW version</source>
        <translation>利用可能な FW バージョン</translation>
    </message>
    <message>
        <source>Update firmware</source>
        <translation>ファームウェアを更新</translation>
    </message>
    <message>
        <source>Please don&apos;t interrupt the update. Keep this app open and device 
connected.</source>
        <translation>更新を中断しないでください。アプリを開いたまま、デバイスを
接続したままにしてください。</translation>
    </message>
</context>
<context>
    <name>HapticsHelpDialog</name>
    <message>
        <source>Distance</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Force</source>
        <translation>強さ</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>長さ</translation>
    </message>
    <message>
        <source>Haptic pattern</source>
        <translation>ハプティクスのパターン</translation>
    </message>
    <message>
        <source>Tick Shape</source>
        <translation>クリックの形状</translation>
    </message>
    <message>
        <source>Defines the shape of the tactile &quot;bump&quot; you feel with each tick of the wheel.</source>
        <translation>ホイールのクリックごとに感じる触覚の「段差」の形を決めます。</translation>
    </message>
    <message>
        <source>Tick Distance</source>
        <translation>クリックの間隔</translation>
    </message>
    <message>
        <source>Sets how often you feel a tick as you scroll — smaller values mean more frequent bumps.</source>
        <translation>スクロール中にクリックを感じる頻度を設定します。値が小さいほど頻繁になります。</translation>
    </message>
    <message>
        <source>Tick Force</source>
        <translation>クリックの強さ</translation>
    </message>
    <message>
        <source>Controls how strong each haptic tick feels — from subtle to intense feedback.</source>
        <translation>ハプティクスのクリックの強さを、控えめから強烈まで調整します。</translation>
    </message>
    <message>
        <source>Tick Length</source>
        <translation>クリックの長さ</translation>
    </message>
    <message>
        <source>Controls duration of each haptic pulse. Affects how long each feedback event lasts.</source>
        <translation>ハプティクスのパルスの長さを調整します。各フィードバックの持続時間に影響します。</translation>
    </message>
    <message>
        <source>Speed compensation</source>
        <translation>速度補正</translation>
    </message>
    <message>
        <source>Increase or decrease scroll resistance when the wheel is turned faster.</source>
        <translation>ホイールを速く回したときのスクロールの抵抗を増減します。</translation>
    </message>
    <message>
        <source>Freewheel thresh</source>
        <translation>フリーホイールのしきい値</translation>
    </message>
    <message>
        <source>Speed threshold at which the wheel should begin to “freewheel.</source>
        <translation>ホイールが「フリーホイール」に切り替わる速度のしきい値です。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>HapticsPanel</name>
    <message>
        <source>Preset name</source>
        <translation>プリセット名</translation>
    </message>
    <message>
        <source>The preset name cannot be empty!</source>
        <translation>プリセット名を空にすることはできません</translation>
    </message>
    <message>
        <source>Tick shape</source>
        <translation>クリックの形状</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>丸い</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>鋭い</translation>
    </message>
    <message>
        <source>Tick parameters</source>
        <translation>クリックのパラメーター</translation>
    </message>
    <message>
        <source>Tick Distance</source>
        <translation>クリックの間隔</translation>
    </message>
    <message>
        <source>Tick Force</source>
        <translation>クリックの強さ</translation>
    </message>
    <message>
        <source>Tick Length</source>
        <translation>クリックの長さ</translation>
    </message>
    <message>
        <source>Speed Compensation</source>
        <translation>速度補正</translation>
    </message>
    <message>
        <source>Freewheeling</source>
        <translation>フリーホイール</translation>
    </message>
    <message>
        <source>Freewheeling Threshold</source>
        <translation>フリーホイールのしきい値</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Reset preset</source>
        <translation>プリセットをリセット</translation>
    </message>
    <message>
        <source>Selected preset settings will be reset to defaults</source>
        <translation>選択したプリセットの設定が既定値に戻ります</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
</context>
<context>
    <name>HapticsView</name>
    <message>
        <source>Round haptic pulses with smooth transitions</source>
        <translation>なめらかに変化する丸いハプティクスパルス</translation>
    </message>
    <message>
        <source>Sharp haptic pulses with distinct boundaries</source>
        <translation>境目のはっきりした鋭いハプティクスパルス</translation>
    </message>
</context>
<context>
    <name>IActionConfiguration</name>
    <message>
        <source>Action</source>
        <translation>アクション</translation>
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
        <translation>分</translation>
    </message>
</context>
<context>
    <name>ILightings</name>
    <message>
        <source>Lighting</source>
        <translation>ライティング</translation>
    </message>
</context>
<context>
    <name>InoperableDevice</name>
    <message>
        <source>Complete Firmware update for your device</source>
        <translation>デバイスのファームウェア更新を完了</translation>
    </message>
    <message>
        <source>Update the firmware for your device</source>
        <translation>デバイスのファームウェアを更新</translation>
    </message>
    <message>
        <source>Device rebooted to bootloader mode. Continue FW update?</source>
        <translation>デバイスがブートローダーモードで再起動しました。ファームウェアの更新を続けますか？</translation>
    </message>
    <message>
        <source>To upgrade you need to connect both, dongle and device via cable.
</source>
        <translation>更新するには、ドングルとデバイスの両方をケーブルで接続する必要があります。
</translation>
    </message>
    <message>
        <source>FW version of your device is not supported.
%1The device will not respond to button presses in bootloader mode.
Do you want to update to the latest version?</source>
        <translation>お使いのデバイスのファームウェアバージョンはサポートされていません。
%1ブートローダーモードの間、デバイスはボタン操作に反応しません。
最新バージョンに更新しますか？</translation>
    </message>
    <message>
        <source>FW version of your device is not supported.
%1Do you want to update to the latest version?</source>
        <translation>お使いのデバイスのファームウェアバージョンはサポートされていません。
%1最新バージョンに更新しますか？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation>（%1）</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
</context>
<context>
    <name>IsolatedDecoder</name>
    <message>
        <source>Pictures from files, imports and saved settings cannot be opened on this system: it refuses the safeguard that keeps the picture reader away from your files (%1).</source>
        <translation>このシステムでは、ファイル、インポート、保存された設定の画像を開けません。画像の読み込み処理をファイルから隔離する保護機能をシステムが拒否しています（%1）。</translation>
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
        <translation>メニュー</translation>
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
        <translation>パフォーマンス</translation>
    </message>
    <message>
        <source>USB Polling Rate (Dongle)</source>
        <translation>USB ポーリングレート（ドングル）</translation>
    </message>
    <message>
        <source>USB Polling Rate (Wired)</source>
        <translation>USB ポーリングレート（有線）</translation>
    </message>
    <message>
        <source>System shortcut key lock</source>
        <translation>システムショートカットキーのロック</translation>
    </message>
    <message>
        <source>After enabling, the selected system</source>
        <translation>有効にすると、選択したシステム</translation>
    </message>
    <message>
        <source>shortcut keys will be disabled to avoid</source>
        <translation>ショートカットキーが無効になり、</translation>
    </message>
    <message>
        <source>accidental out during games or</source>
        <translation>ゲームや操作中に誤って</translation>
    </message>
    <message>
        <source>operations.</source>
        <translation>抜けてしまうのを防ぎます。</translation>
    </message>
</context>
<context>
    <name>LightingPanel</name>
    <message>
        <source>Blinking</source>
        <translation>点滅</translation>
    </message>
    <message>
        <source>Breathing</source>
        <translation>呼吸</translation>
    </message>
    <message>
        <source>Curve</source>
        <translation>カーブ</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Radiation</source>
        <translation>放射</translation>
    </message>
    <message>
        <source>Ripples</source>
        <translation>波紋</translation>
    </message>
    <message>
        <source>Rolling</source>
        <translation>ローリング</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>スキャン</translation>
    </message>
    <message>
        <source>Sine Wave</source>
        <translation>サイン波</translation>
    </message>
    <message>
        <source>Single Key</source>
        <translation>単一キー</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>スペクトラム</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation>ウェーブ</translation>
    </message>
    <message>
        <source>Rainbow</source>
        <translation>レインボー</translation>
    </message>
    <message>
        <source>Orvane</source>
        <translation>Orvane</translation>
    </message>
    <message>
        <source>Lightning</source>
        <translation>稲妻</translation>
    </message>
    <message>
        <source>Flame</source>
        <translation>炎</translation>
    </message>
    <message>
        <source>Flowing Light</source>
        <translation>流れる光</translation>
    </message>
    <message>
        <source>Water Ripple</source>
        <translation>水の波紋</translation>
    </message>
    <message>
        <source>Star Dots</source>
        <translation>星の点</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>フロー</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>シャドウ</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>レイヤー</translation>
    </message>
    <message>
        <source>Color Spring</source>
        <translation>カラースプリング</translation>
    </message>
    <message>
        <source>Silent Snow</source>
        <translation>静かな雪</translation>
    </message>
    <message>
        <source>Neon</source>
        <translation>ネオン</translation>
    </message>
    <message>
        <source>Radiant</source>
        <translation>輝き</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>ループ</translation>
    </message>
    <message>
        <source>Color Grid</source>
        <translation>カラーグリッド</translation>
    </message>
    <message>
        <source>Snowfall</source>
        <translation>降雪</translation>
    </message>
    <message>
        <source>Meteor</source>
        <translation>流星</translation>
    </message>
    <message>
        <source>System lighting</source>
        <translation>システムライティング</translation>
    </message>
    <message>
        <source>System Lighting is overriding your Vorlan lighting. Adjust it in you system settings.</source>
        <translation>システムのライティングが Vorlan のライティングより優先されています。システム設定で調整してください。</translation>
    </message>
    <message>
        <source>Audio Sync</source>
        <translation>オーディオ同期</translation>
    </message>
    <message>
        <source>Select effect</source>
        <translation>効果を選択</translation>
    </message>
    <message>
        <source>This function is only available in wired</source>
        <translation>この機能は有線モードでのみ</translation>
    </message>
    <message>
        <source>mode.</source>
        <translation>使用できます。</translation>
    </message>
    <message>
        <source>Lighting Color</source>
        <translation>ライティングの色</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>遅い</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>速い</translation>
    </message>
    <message>
        <source>Interactive Effect Switch</source>
        <translation>インタラクティブ効果</translation>
    </message>
    <message>
        <source>Lighting speed scales with mouse movement speed.</source>
        <translation>ライティングの速度がマウスの移動速度に合わせて変わります。</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Click keys to paint them; hold Ctrl or Alt to unpaint. An unpainted key is off and shows black; a key never painted keeps its default colour, white.</source>
        <translation>キーをクリックすると色が塗られ、Ctrl または Alt を押したままクリックすると色が消えます。色を消したキーは消灯して黒く表示され、一度も塗っていないキーは既定の色の白のままです。</translation>
    </message>
</context>
<context>
    <name>MacroEditor</name>
    <message>
        <source>You&apos;ve run out of space on your device</source>
        <translation>デバイスの空き容量がなくなりました</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Delete Choice</source>
        <translation>選択を削除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
</context>
<context>
    <name>MacroTableModel</name>
    <message>
        <source>Key</source>
        <translation>キー</translation>
    </message>
    <message>
        <source>Delay (ms)</source>
        <translation>遅延（ミリ秒）</translation>
    </message>
</context>
<context>
    <name>MainContent</name>
    <message>
        <source>Lighting</source>
        <translation>ライティング</translation>
    </message>
    <message>
        <source>User Keys</source>
        <translation>ユーザーキー</translation>
    </message>
    <message>
        <source>Vernil Step</source>
        <translation>Vernil Step</translation>
    </message>
    <message>
        <source>Haptics</source>
        <translation>ハプティクス</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>パフォーマンス</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>スクリーン</translation>
    </message>
    <message>
        <source>Mod Tap</source>
        <translation>Mod Tap</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>サウンド</translation>
    </message>
</context>
<context>
    <name>MainTrayIcon</name>
    <message>
        <source>The device has a critical battery level. Please plug it into a charger.</source>
        <translation>デバイスのバッテリー残量が危険なレベルです。充電器に接続してください。</translation>
    </message>
    <message>
        <source>Zelmar v%1</source>
        <translation>Zelmar v%1</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Please open this address in a web browser:</source>
        <translation>このアドレスを Web ブラウザーで開いてください：</translation>
    </message>
    <message>
        <source>No web browser found</source>
        <translation>Web ブラウザーが見つかりません</translation>
    </message>
    <message>
        <source>https://www.vorlan.com/support</source>
        <translation>https://www.vorlan.com/support</translation>
    </message>
    <message>
        <source>Remove virtual</source>
        <translation>仮想デバイスを削除</translation>
    </message>
    <message>
        <source>Add virtual</source>
        <translation>仮想デバイスを追加</translation>
    </message>
    <message>
        <source>Image is loading</source>
        <translation>画像を読み込んでいます</translation>
    </message>
    <message>
        <source>Custom Audio Transmission</source>
        <translation>カスタムオーディオ送信</translation>
    </message>
    <message>
        <source>The settings cannot be saved</source>
        <translation>設定を保存できません</translation>
    </message>
    <message>
        <source>The settings are saved again</source>
        <translation>設定を再び保存できました</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2. The program keeps trying. Until it succeeds, what you change is kept only while the program runs.</source>
        <translation>ファイル %1 に書き込めません: %2。プログラムは書き込みを試み続けます。成功するまでは、変更した内容はプログラムの実行中しか保たれません。</translation>
    </message>
    <message>
        <source>Everything you changed is in the settings files.</source>
        <translation>変更した内容はすべて設定ファイルに保存されています。</translation>
    </message>
    <message>
        <source>Firmware update confirmed</source>
        <translation>ファームウェアの更新を確認しました</translation>
    </message>
    <message>
        <source>%1 is back, running the new firmware %2: its update went through after all.</source>
        <translation>%1 が新しいファームウェア %2 で戻りました。更新は結局成功していました。</translation>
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
        <translation>キーボードでモードを切り替えるには、</translation>
    </message>
    <message>
        <source>the keyboard using %1 + %2 combination</source>
        <translation>%1 + %2 の組み合わせを押します</translation>
    </message>
    <message>
        <source>Actions assigned to these keys will be</source>
        <translation>これらのキーに割り当てたアクションは</translation>
    </message>
    <message>
        <source>affected by Mod Tap state.</source>
        <translation>Mod Tap の状態の影響を受けます。</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Keys work as normal %1.</source>
        <translation>キーは通常の %1 として動作します。</translation>
    </message>
    <message>
        <source>Arrows</source>
        <translation>矢印</translation>
    </message>
    <message>
        <source>Keys work as arrow keys. Instead of %1 use %2 key.</source>
        <translation>キーは矢印キーとして動作します。%1 の代わりに %2 キーを使用します。</translation>
    </message>
    <message>
        <source>Short tap for arrows. Hold for %1.</source>
        <translation>短く押すと矢印、長押しで %1。</translation>
    </message>
</context>
<context>
    <name>MousePerformancePanel</name>
    <message>
        <source>Performance</source>
        <translation>パフォーマンス</translation>
    </message>
    <message>
        <source>Mouse DPI</source>
        <translation>マウス DPI</translation>
    </message>
    <message>
        <source>DPI value varies between %1 and %2</source>
        <translation>DPI 値は %1～%2 の範囲です</translation>
    </message>
    <message>
        <source>P%1</source>
        <translation>P%1</translation>
    </message>
    <message>
        <source>USB Polling Rate</source>
        <translation>USB ポーリングレート</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>Debounce period</source>
        <translation>デバウンス時間</translation>
    </message>
    <message>
        <source>msec</source>
        <translation>ミリ秒</translation>
    </message>
    <message>
        <source>Horizontal Scrolling</source>
        <translation>水平スクロール</translation>
    </message>
    <message>
        <source>When horizontal scrolling is on, hold the
Forward button to scroll horizontally.</source>
        <translation>水平スクロールがオンのときは、
進むボタンを押したままで横にスクロールします。</translation>
    </message>
</context>
<context>
    <name>NewFirmwareDialog</name>
    <message>
        <source>Firmware Update</source>
        <translation>ファームウェアの更新</translation>
    </message>
    <message>
        <source>A new firmware %1 is available.</source>
        <translation>新しいファームウェア %1 があります。</translation>
    </message>
    <message>
        <source>New version</source>
        <translation>新しいバージョン</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>最新の状態</translation>
    </message>
    <message>
        <source>Don&apos;t show for this version</source>
        <translation>このバージョンでは今後表示しない</translation>
    </message>
    <message>
        <source>During the Firmware update the device will be inoperable. You can start the upgrade later from Device Settings.</source>
        <translation>ファームウェアの更新中はデバイスを操作できません。更新は後で「デバイス設定」から開始することもできます。</translation>
    </message>
</context>
<context>
    <name>NewFirmwareFailedDialog</name>
    <message>
        <source>Complete Firmware update for your device</source>
        <translation>デバイスのファームウェア更新を完了</translation>
    </message>
    <message>
        <source>Failed to communicate with a FW server, please check your internet
connection and try again.</source>
        <translation>FW サーバーと通信できませんでした。インターネット接続を確認して、
もう一度お試しください。</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>NewSoftwareDialog</name>
    <message>
        <source>Up to date</source>
        <translation>最新の状態です</translation>
    </message>
    <message>
        <source>New Update</source>
        <translation>新しい更新</translation>
    </message>
    <message>
        <source>Oops...</source>
        <translation>おっと…</translation>
    </message>
    <message>
        <source>No new updates found!</source>
        <translation>新しい更新は見つかりませんでした</translation>
    </message>
    <message>
        <source>Software downloading...</source>
        <translation>ソフトウェアをダウンロードしています…</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>問題が発生しました</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No update server is configured.</source>
        <translation>更新サーバーが設定されていません。</translation>
    </message>
    <message>
        <source>The update server did not answer.</source>
        <translation>更新サーバーから応答がありませんでした。</translation>
    </message>
    <message>
        <source>The update server reported an error.</source>
        <translation>更新サーバーがエラーを返しました。</translation>
    </message>
    <message>
        <source>The update server could not be trusted.</source>
        <translation>更新サーバーを信頼できませんでした。</translation>
    </message>
    <message>
        <source>The update list is damaged.</source>
        <translation>更新リストが破損しています。</translation>
    </message>
    <message>
        <source>The download is damaged.</source>
        <translation>ダウンロードしたファイルが破損しています。</translation>
    </message>
    <message>
        <source>The installer could not be started.</source>
        <translation>インストーラーを起動できませんでした。</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>更新を確認</translation>
    </message>
    <message>
        <source>Checking for update...</source>
        <translation>更新を確認しています…</translation>
    </message>
</context>
<context>
    <name>PageAbout</name>
    <message>
        <source>Website:</source>
        <translation>ウェブサイト:</translation>
    </message>
    <message>
        <source>www.vorlan.com</source>
        <translation>www.vorlan.com</translation>
    </message>
    <message>
        <source>Version Number: v%1</source>
        <translation>バージョン番号: v%1</translation>
    </message>
    <message>
        <source>Vorlan designs keyboards, mice and desk pads for people who care about their tools.</source>
        <translation>Vorlan は、道具にこだわる人のためにキーボード、マウス、デスクパッドをデザインしています。</translation>
    </message>
</context>
<context>
    <name>PageLanguage</name>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>German</source>
        <translation>ドイツ語</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>韓国語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>ウクライナ語</translation>
    </message>
    <message>
        <source>Chinese (China)</source>
        <translation>中国語（中国）</translation>
    </message>
    <message>
        <source>Chinese (Taiwan)</source>
        <translation>中国語（台湾）</translation>
    </message>
</context>
<context>
    <name>PageShortcuts</name>
    <message>
        <source>Shortcuts</source>
        <translation>ショートカット</translation>
    </message>
    <message>
        <source>Create shortcuts to switch between your profiles via the keyboard.</source>
        <translation>キーボードでプロファイルを切り替えるショートカットを作成します。</translation>
    </message>
    <message>
        <source>Profile Shortcuts</source>
        <translation>プロファイルのショートカット</translation>
    </message>
    <message>
        <source>Press at least one modifier and one character key
on the keyboard to create a shortcut.</source>
        <translation>ショートカットを作成するには、修飾キーと文字キーを
少なくとも 1 つずつ押してください。</translation>
    </message>
    <message>
        <source>Previous Profile</source>
        <translation>前のプロファイル</translation>
    </message>
    <message>
        <source>Next Profile</source>
        <translation>次のプロファイル</translation>
    </message>
    <message>
        <source>Please note, that the selected shortcuts will keep this function across all your software while Zelmar is running</source>
        <translation>選択したショートカットは、Zelmar の実行中はすべてのソフトウェアでこの機能を持ち続けます</translation>
    </message>
    <message>
        <source>On Wayland, shortcuts work only in XWayland programs (most games).</source>
        <translation>Wayland ではショートカットは XWayland プログラム（ほとんどのゲーム）でのみ機能します。</translation>
    </message>
</context>
<context>
    <name>PageTheme</name>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>ダーク</translation>
    </message>
</context>
<context>
    <name>PageVersionUpdate</name>
    <message>
        <source>SW Version</source>
        <translation>SW バージョン</translation>
    </message>
    <message>
        <source>Current version</source>
        <translation>現在のバージョン</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>コピーしました</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>利用可能な更新</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>最新の状態</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>更新を確認</translation>
    </message>
    <message>
        <source>Checking for update...</source>
        <translation>更新を確認しています…</translation>
    </message>
    <message>
        <source>not checked yet</source>
        <translation>未確認</translation>
    </message>
</context>
<context>
    <name>PairingDevices</name>
    <message>
        <source>Please, keep this app open and devices connected.</source>
        <translation>アプリを開いたまま、デバイスを接続したままにしてください。</translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation>ご協力をお願いします</translation>
    </message>
    <message>
        <source>Please unplug &amp; replug your VORLAN devices.
Please repeat the pairing process afterwards.</source>
        <translation>VORLAN デバイスを取り外して、もう一度接続してください。
その後、ペアリングをやり直してください。</translation>
    </message>
    <message>
        <source>Pairing your devices</source>
        <translation>デバイスをペアリングしています</translation>
    </message>
</context>
<context>
    <name>PairingSection</name>
    <message>
        <source> (Switch the device to the WiFi mode)</source>
        <translation>（デバイスを WiFi モードに切り替えてください）</translation>
    </message>
    <message>
        <source>Your device is paired.</source>
        <translation>デバイスはペアリングされています。</translation>
    </message>
    <message>
        <source>Your device is not paired.
Please plug in both the device and dongle 
to pair them.</source>
        <translation>デバイスはペアリングされていません。
ペアリングするには、デバイスとドングルの
両方を接続してください。</translation>
    </message>
    <message>
        <source>Your device is not paired. In order to pair 
a device with a dongle, please make sure 
that only ONE keyboard is connected to the system.</source>
        <translation>デバイスはペアリングされていません。デバイスを
ドングルとペアリングするには、キーボードが
1 台だけ接続されていることを確認してください。</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>ペアリング</translation>
    </message>
</context>
<context>
    <name>PowerSavingSection</name>
    <message>
        <source>Power saving</source>
        <translation>省電力</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>スリープ</translation>
    </message>
    <message>
        <source>Sleep mode activates after short period of inactivity,
conserving power when the keyboard is not in use</source>
        <translation>しばらく操作がないとスリープモードになり、
キーボードを使っていない間の電力を節約します</translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation>休止</translation>
    </message>
    <message>
        <source>Hibernate turns off the keyboard until a key is
pressed, saving more power when you’re not using it</source>
        <translation>休止状態ではキーを押すまでキーボードがオフになり、
使っていない間の電力をさらに節約します</translation>
    </message>
    <message>
        <source>Low battery</source>
        <translation>バッテリー残量低下</translation>
    </message>
    <message>
        <source>When the battery reaches the low level, the backlight
will remain active, but the mouse will flash red light every 10 minutes</source>
        <translation>バッテリー残量が少なくなると、バックライトは点灯したまま、
マウスが 10 分ごとに赤く点滅します</translation>
    </message>
    <message>
        <source>Critical battery</source>
        <translation>バッテリー残量わずか</translation>
    </message>
    <message>
        <source>When the battery reaches the critical level, the backlight
will be disabled, and the mouse will flash red light every 10 seconds</source>
        <translation>バッテリー残量が危険なレベルになると、バックライトは消灯し、
マウスが 10 秒ごとに赤く点滅します</translation>
    </message>
</context>
<context>
    <name>PresetName</name>
    <message>
        <source>Basic</source>
        <translation>ベーシック</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>スムーズ</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>精密</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>コントロール</translation>
    </message>
</context>
<context>
    <name>ProfilesAppModel</name>
    <message>
        <source>Executable files</source>
        <translation>実行ファイル</translation>
    </message>
</context>
<context>
    <name>ProfilesController</name>
    <message>
        <source>Profile</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>ファイルを読み込めません。</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB, more than any export of profiles.</source>
        <translation>ファイルが %1 MB を超えており、どのプロファイルのエクスポートよりも大きいです。</translation>
    </message>
    <message>
        <source>The file is not an export of profiles, or it is damaged.</source>
        <translation>ファイルはプロファイルのエクスポートではないか、破損しています。</translation>
    </message>
    <message>
        <source>The file was changed after it was exported.</source>
        <translation>ファイルはエクスポート後に変更されています。</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; links %2 programs, more than %3.</source>
        <translation>プロファイル「%1」には %2 個のプログラムがリンクされており、%3 個を超えています。</translation>
    </message>
    <message>
        <source>The file holds more than a profile keeps (%1: %2).</source>
        <translation>ファイルにはプロファイルが保持する以上の内容があります（%1: %2）。</translation>
    </message>
    <message>
        <source>The file holds what no export of profiles holds (%1: %2).</source>
        <translation>ファイルにはプロファイルのエクスポートにない内容があります（%1: %2）。</translation>
    </message>
    <message>
        <source>The file nests its settings deeper than the settings file can hold.</source>
        <translation>ファイルの設定は、設定ファイルが保持できるより深く入れ子になっています。</translation>
    </message>
    <message>
        <source>With these profiles the settings file would grow past %1 MB.</source>
        <translation>これらのプロファイルを加えると、設定ファイルが %1 MB を超えます。</translation>
    </message>
    <message>
        <source>Another file of profiles is being imported.</source>
        <translation>別のプロファイルのファイルをインポートしています。</translation>
    </message>
</context>
<context>
    <name>ProfilesMenu</name>
    <message>
        <source>import</source>
        <translation>インポート</translation>
    </message>
    <message>
        <source>export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Select file to import</source>
        <translation>インポートするファイルを選択</translation>
    </message>
    <message>
        <source>Select file to export</source>
        <translation>エクスポート先のファイルを選択</translation>
    </message>
    <message>
        <source>Please choose an image</source>
        <translation>画像を選択してください</translation>
    </message>
    <message>
        <source>Please choose an app</source>
        <translation>アプリを選択してください</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>画像ファイル</translation>
    </message>
    <message>
        <source>ZEL profile files</source>
        <translation>ZEL プロファイルファイル</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>Import profiles</source>
        <translation>プロファイルをインポート</translation>
    </message>
    <message>
        <source>Export profiles</source>
        <translation>プロファイルをエクスポート</translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation>ご協力をお願いします</translation>
    </message>
    <message>
        <source>Failed to %1 profiles. Please check the file and try again.</source>
        <translation>プロファイルの%1に失敗しました。ファイルを確認して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>This picture cannot be opened</source>
        <translation>この画像は開けません</translation>
    </message>
</context>
<context>
    <name>SOCDHelpDialog</name>
    <message>
        <source>Vernil step description</source>
        <translation>Vernil Step の説明</translation>
    </message>
    <message>
        <source>Vernil step OFF</source>
        <translation>Vernil Step オフ</translation>
    </message>
    <message>
        <source>Vernil step ON</source>
        <translation>Vernil Step オン</translation>
    </message>
    <message>
        <source>Standard gaming keyboards cancel out opposing inputs (like A + D), causing your
character to stop until one key is released. Vernil Step prioritizes your last input.
This allows you to change directions instantly without releasing the previous key,
ensuring fluid movement during combat.</source>
        <translation>一般的なゲーミングキーボードは反対方向の入力（A + D など）を打ち消し合うため、
どちらかのキーを離すまでキャラクターが止まってしまいます。Vernil Step は最後の入力を優先します。
前のキーを離さなくてもすぐに方向を変えられるので、
戦闘中もなめらかに動けます。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>SOCDListModel</name>
    <message>
        <source>Later input priority</source>
        <translation>後入力優先</translation>
    </message>
    <message>
        <source>Absolute priority</source>
        <translation>絶対優先</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>ニュートラル</translation>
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
        <translation>%1 + %2 を押すと、
この機能をオン／オフできます</translation>
    </message>
    <message>
        <source>Vernil step is turned off. </source>
        <translation>Vernil Step はオフです。</translation>
    </message>
    <message>
        <source>Turn on the toggle above, or press %2 + %3 to get started.</source>
        <translation>上のスイッチをオンにするか、%2 + %3 を押して開始してください。</translation>
    </message>
    <message>
        <source>Keys combinations (%1/%2)</source>
        <translation>キーの組み合わせ（%1/%2）</translation>
    </message>
    <message>
        <source>Select a slot to reassign</source>
        <translation>割り当て直すスロットを選択</translation>
    </message>
    <message>
        <source>Priority key</source>
        <translation>優先キー</translation>
    </message>
    <message>
        <source>Later input priority</source>
        <translation>後入力優先</translation>
    </message>
    <message>
        <source>Last pressed key has priority. On release, the previous key resumes.</source>
        <translation>最後に押したキーが優先されます。離すと前のキーに戻ります。</translation>
    </message>
    <message>
        <source>Absolute priority</source>
        <translation>絶対優先</translation>
    </message>
    <message>
        <source>If both keys are pressed, the selected key has priority.</source>
        <translation>両方のキーを押すと、選択したキーが優先されます。</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>ニュートラル</translation>
    </message>
    <message>
        <source>If both keys are pressed, neither activates.</source>
        <translation>両方のキーを押すと、どちらも無効になります。</translation>
    </message>
    <message>
        <source>How it works</source>
        <translation>しくみ</translation>
    </message>
</context>
<context>
    <name>SOCDReassignSlot</name>
    <message>
        <source>Click to reassign</source>
        <translation>クリックして割り当て直す</translation>
    </message>
    <message>
        <source>Select a new key</source>
        <translation>新しいキーを選択</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>テーマ</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>ショートカット</translation>
    </message>
    <message>
        <source>SW Version</source>
        <translation>SW バージョン</translation>
    </message>
    <message>
        <source>About</source>
        <translation>情報</translation>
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
        <translation>プロファイルを取り戻すには、プロファイルメニューの「プロファイルをインポート」で、エクスポートしておいたファイルをインポートしてください。すべての設定を取り戻すには、プログラムを閉じて、設定ファイルのバックアップを次の場所に置いてください:</translation>
    </message>
    <message>
        <source>To get it back, close the program and put a backup copy of the file in its place:</source>
        <translation>取り戻すには、プログラムを閉じて、ファイルのバックアップを次の場所に置いてください:</translation>
    </message>
    <message>
        <source>Your profiles could not be read: the settings file was changed outside the program. The program started with one new profile. The old profiles are kept unchanged under the key &quot;%1&quot; in:</source>
        <translation>プロファイルを読み込めませんでした: 設定ファイルがプログラムの外で変更されています。プログラムは新しいプロファイル 1 つで起動しました。以前のプロファイルは変更せずにキー「%1」の下に保管しています。場所:</translation>
    </message>
    <message>
        <source>To get them back, import a file you exported them to with &quot;Import profiles&quot; in the profiles menu, or close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation>取り戻すには、プロファイルメニューの「プロファイルをインポート」で、エクスポートしておいたファイルをインポートするか、プログラムを閉じてファイルへの変更を元に戻し、保管した値をキー「%1」の下に戻してください。</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; could not be read: the settings file was changed outside the program. The program started with their defaults. The old value is kept unchanged under the key &quot;%2&quot; in:</source>
        <translation>設定「%1」を読み込めませんでした: 設定ファイルがプログラムの外で変更されています。プログラムは既定値で起動しました。以前の値は変更せずにキー「%2」の下に保管しています。場所:</translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation>取り戻すには、プログラムを閉じてファイルへの変更を元に戻し、保管した値をキー「%1」の下に戻してください。</translation>
    </message>
    <message>
        <source>Some settings could not be read</source>
        <translation>一部の設定を読み込めませんでした</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Some profiles could not be read (%1), so the program started without them: %2. All profiles as they were are kept unchanged under the key &quot;%3&quot; in:</source>
        <translation>一部のプロファイルを読み込めなかったため (%1)、プログラムはそれらを除いて起動しました: %2。すべてのプロファイルは元のまま変更せずにキー「%3」の下に保管しています。場所:</translation>
    </message>
    <message>
        <source>Your profiles could not be read (%1). The program started with one new profile. The old profiles are kept unchanged under the key &quot;%2&quot; in:</source>
        <translation>プロファイルを読み込めませんでした (%1)。プログラムは新しいプロファイル 1 つで起動しました。以前のプロファイルは変更せずにキー「%2」の下に保管しています。場所:</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of device %2 in the profile &quot;%3&quot; could not be read (%4). The program uses their defaults. The old value is kept beside them in that profile, under the key &quot;%5&quot;, in:</source>
        <translation>プロファイル「%3」のデバイス %2 の設定「%1」を読み込めませんでした (%4)。プログラムは既定値を使います。以前の値はそのプロファイル内のキー「%5」の下に並べて保管しています。場所:</translation>
    </message>
    <message>
        <source>The file %1 could not be read%2 and could not be moved aside. The program started without what it holds, and does not write that file while it runs, so nothing in it is lost. The file is:</source>
        <translation>ファイル %1 を読み込めず%2、移動することもできませんでした。プログラムはその内容なしで起動し、実行中はこのファイルに書き込まないため、中身は失われません。ファイル:</translation>
    </message>
    <message>
        <source>To use it again, close the program, make the file readable for you, or move it away to start anew, and start the program again.</source>
        <translation>再び使うには、プログラムを閉じてファイルを読み込めるようにするか、新しく始める場合はファイルを別の場所に移してから、プログラムを再び起動してください。</translation>
    </message>
    <message>
        <source>The settings file could not be read%1, so the program started with its default settings and one new profile. The file was kept unchanged as:</source>
        <translation>設定ファイルを読み込めませんでした%1。そのため、プログラムは既定の設定と新しいプロファイル 1 つで起動しました。ファイルは変更せずに次の名前で保管しています:</translation>
    </message>
    <message>
        <source>The file %1 could not be read%2, so the program started without what it held. The file was kept unchanged as:</source>
        <translation>ファイル %1 を読み込めませんでした%2。そのため、プログラムはその内容なしで起動しました。ファイルは変更せずに次の名前で保管しています:</translation>
    </message>
    <message>
        <source>Part of the settings file could not be read: &quot;%1&quot; does not hold what the program stores there. The program started without what it held. It is kept unchanged under the key &quot;%2&quot; in:</source>
        <translation>設定ファイルの一部を読み込めませんでした: 「%1」にプログラムが保存する内容が入っていません。プログラムはその内容なしで起動しました。その内容は変更せずにキー「%2」の下に保管しています。場所:</translation>
    </message>
    <message>
        <source>The settings of the device %1 could not be read: the settings file was changed outside the program. The device starts with its defaults. They are kept unchanged under the key &quot;%2&quot; of &quot;devices&quot; in:</source>
        <translation>デバイス %1 の設定を読み込めませんでした: 設定ファイルがプログラムの外で変更されています。デバイスは既定値で起動します。設定は変更せずに「devices」のキー「%2」の下に保管しています。場所:</translation>
    </message>
    <message>
        <source>To get them back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot;.</source>
        <translation>取り戻すには、プログラムを閉じてファイルへの変更を元に戻し、保管した値をキー「%1」の下に戻してください。</translation>
    </message>
    <message>
        <source>The record of what the device %1 still had to be sent could not be read, so the program sends the device all of its settings again. The record is kept unchanged under the key &quot;%2&quot; of that device in:</source>
        <translation>デバイス %1 にまだ送る必要があった内容の記録を読み込めなかったため、プログラムはデバイスにすべての設定を送り直します。記録は変更せずにそのデバイスのキー「%2」の下に保管しています。場所:</translation>
    </message>
    <message>
        <source>Nothing needs to be done.</source>
        <translation>操作は必要ありません。</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of the device %2 in the profile &quot;%3&quot; could not be read: the settings file was changed outside the program. The device took their defaults in that profile. The old value is kept unchanged beside them, under the key &quot;%4&quot;, in:</source>
        <translation>プロファイル「%3」のデバイス %2 の設定「%1」を読み込めませんでした: 設定ファイルがプログラムの外で変更されています。デバイスはこのプロファイルで既定値を使いました。以前の値は変更せずに、その隣のキー「%4」の下に保管しています。場所:</translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot; of that device in that profile.</source>
        <translation>取り戻すには、プログラムを閉じてファイルへの変更を元に戻し、保管した値をそのプロファイルのそのデバイスのキー「%1」の下に戻してください。</translation>
    </message>
    <message>
        <source>The settings &quot;%1&quot; of the device %2 could not be read: the settings file was changed outside the program. The device took their defaults. The old value is kept unchanged under the key &quot;%3&quot; of that device in:</source>
        <translation>デバイス %2 の設定「%1」を読み込めませんでした: 設定ファイルがプログラムの外で変更されています。デバイスは既定値を使いました。以前の値は変更せずにそのデバイスのキー「%3」の下に保管しています。場所:</translation>
    </message>
    <message>
        <source>To get it back, close the program, undo the change made to the file and put the kept value back under the key &quot;%1&quot; of that device.</source>
        <translation>取り戻すには、プログラムを閉じてファイルへの変更を元に戻し、保管した値をそのデバイスのキー「%1」の下に戻してください。</translation>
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
        <translation>サイドライティング</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate</name>
    <message>
        <source>Update available</source>
        <translation>更新があります</translation>
    </message>
    <message>
        <source>A new version of Software is available!</source>
        <translation>ソフトウェアの新しいバージョンがあります</translation>
    </message>
    <message>
        <source>New version</source>
        <translation>新しいバージョン</translation>
    </message>
    <message>
        <source>up to date</source>
        <translation>最新の状態</translation>
    </message>
    <message>
        <source>What’s New?</source>
        <translation>新機能</translation>
    </message>
    <message>
        <source>Don&apos;t show for this version</source>
        <translation>このバージョンでは今後表示しない</translation>
    </message>
    <message>
        <source>The installer will be downloaded and the app will be closed during the installation.%1</source>
        <translation>インストーラーをダウンロードします。インストール中はアプリが終了します。%1</translation>
    </message>
    <message>
        <source>&lt;br/&gt;You can do this later in &lt;span style=&quot;color:%1&quot;&gt;Settings &gt; Software version&lt;/span&gt;.</source>
        <translation>&lt;br/&gt;この操作は後で &lt;span style=&quot;color:%1&quot;&gt;設定 &gt; SW バージョン&lt;/span&gt; からも行えます。</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>今すぐ更新</translation>
    </message>
</context>
<context>
    <name>SoundPanel</name>
    <message>
        <source>Silk Tone</source>
        <translation>シルクトーン</translation>
    </message>
    <message>
        <source>Step Echo</source>
        <translation>ステップエコー</translation>
    </message>
    <message>
        <source>Iron Clack</source>
        <translation>アイアンクラック</translation>
    </message>
    <message>
        <source>Lyre Click</source>
        <translation>リラクリック</translation>
    </message>
    <message>
        <source>Horn Call</source>
        <translation>ホルンコール</translation>
    </message>
    <message>
        <source>Pond Croak</source>
        <translation>池のカエル</translation>
    </message>
    <message>
        <source>Toy Squeak</source>
        <translation>おもちゃのキュッ</translation>
    </message>
    <message>
        <source>Cheeky Pop</source>
        <translation>いたずらポップ</translation>
    </message>
    <message>
        <source>Custom 1</source>
        <translation>カスタム 1</translation>
    </message>
    <message>
        <source>Custom 2</source>
        <translation>カスタム 2</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>サウンド</translation>
    </message>
    <message>
        <source>Select predefined sound</source>
        <translation>プリセットのサウンドを選択</translation>
    </message>
    <message>
        <source>Upload your personal sound</source>
        <translation>自分のサウンドをアップロード</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>アップロード</translation>
    </message>
    <message>
        <source>Duration Limit Exceeded</source>
        <translation>長さの上限を超えています</translation>
    </message>
    <message>
        <source>Unsupported File Format</source>
        <translation>サポートされていないファイル形式</translation>
    </message>
    <message>
        <source>The file you uploaded isn&apos;t supported. Please make sure your file is in .wav format and try again.</source>
        <translation>アップロードしたファイルはサポートされていません。.wav 形式のファイルであることを確認して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Please choose a file</source>
        <translation>ファイルを選択してください</translation>
    </message>
    <message>
        <source>WAV file</source>
        <translation>WAV ファイル</translation>
    </message>
    <message>
        <source>Key sounds are off. Turn on the switch above to choose or upload a sound.</source>
        <translation>キーサウンドはオフです。サウンドを選択またはアップロードするには、上のスイッチをオンにしてください。</translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation>オーディオファイル</translation>
    </message>
    <message>
        <source>The audio file duration cannot exceed 0.46 seconds.</source>
        <translation>オーディオファイルの長さは 0.46 秒以内にしてください。</translation>
    </message>
    <message>
        <source>The audio file you uploaded exceeds the maximum allowed duration of 0.46 seconds.</source>
        <translation>アップロードしたオーディオファイルが、上限の 0.46 秒を超えています。</translation>
    </message>
</context>
<context>
    <name>ZelAudioSyncDialog</name>
    <message>
        <source>Dancing Notes</source>
        <translation>踊る音符</translation>
    </message>
    <message>
        <source>Surging Sound Waves</source>
        <translation>うねる音波</translation>
    </message>
    <message>
        <source>Angel Wings</source>
        <translation>天使の翼</translation>
    </message>
    <message>
        <source>Blossoming Heart</source>
        <translation>花開くハート</translation>
    </message>
    <message>
        <source>Audio Sync Settings</source>
        <translation>オーディオ同期の設定</translation>
    </message>
    <message>
        <source>Works only when the application is running.</source>
        <translation>アプリの実行中のみ動作します。</translation>
    </message>
    <message>
        <source>When audio is detected on your PC, the keyboard switches to a dynamic lighting animation, then returns to your selected lighting effect once sound stops.</source>
        <translation>PC でオーディオが検出されると、キーボードは動きのあるライティングアニメーションに切り替わり、音が止まると選択したライティング効果に戻ります。</translation>
    </message>
    <message>
        <source>Select style:</source>
        <translation>スタイルを選択:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>ZelAudioSyncProblem</name>
    <message>
        <source>The music cannot be heard</source>
        <translation>音楽を検出できません</translation>
    </message>
    <message>
        <source>No sound server is running (PulseAudio or PipeWire), so the sound of this computer cannot be listened to. Start one, then switch Audio Sync off and on again.</source>
        <translation>サウンドサーバー（PulseAudio または PipeWire）が実行されていないため、このコンピューターの音を取得できません。サーバーを起動してから、オーディオ同期をオフにして再びオンにしてください。</translation>
    </message>
    <message>
        <source>The sound server has no output to listen to. Choose a sound output, then switch Audio Sync off and on again.</source>
        <translation>サウンドサーバーに取得できる出力がありません。サウンド出力を選択してから、オーディオ同期をオフにして再びオンにしてください。</translation>
    </message>
    <message>
        <source>Listening to the sound of this computer failed. Switch Audio Sync off and on again to retry.</source>
        <translation>このコンピューターの音の取得に失敗しました。再試行するにはオーディオ同期をオフにして再びオンにしてください。</translation>
    </message>
</context>
<context>
    <name>ZelColorPickerDialog</name>
    <message>
        <source>Color Picker</source>
        <translation>カラーピッカー</translation>
    </message>
    <message>
        <source>Rainbow Colors</source>
        <translation>レインボーカラー</translation>
    </message>
    <message>
        <source>Customized Color</source>
        <translation>カスタムカラー</translation>
    </message>
    <message>
        <source>Color Preview</source>
        <translation>カラープレビュー</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Add to Favorite</source>
        <translation>お気に入りに追加</translation>
    </message>
    <message>
        <source>Please choose a cell</source>
        <translation>セルを選択してください</translation>
    </message>
    <message>
        <source>Favorite Colors</source>
        <translation>お気に入りの色</translation>
    </message>
    <message>
        <source>Import favorite colors</source>
        <translation>お気に入りの色をインポート</translation>
    </message>
    <message>
        <source>Export favorite colors</source>
        <translation>お気に入りの色をエクスポート</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Import warning!</source>
        <translation>インポートの警告</translation>
    </message>
    <message>
        <source>Please note that the imported colors will overwrite the existing ones. Do you want to proceed?</source>
        <translation>インポートした色で既存の色が上書きされます。続行しますか？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>Your help is needed!</source>
        <translation>ご協力をお願いします</translation>
    </message>
    <message>
        <source>Failed to %1 favorite colors. Please check the file and try again.</source>
        <translation>お気に入りの色の%1に失敗しました。ファイルを確認して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Select file to export</source>
        <translation>エクスポート先のファイルを選択</translation>
    </message>
    <message>
        <source>Select file to import</source>
        <translation>インポートするファイルを選択</translation>
    </message>
    <message>
        <source>ZEL favorite colors files</source>
        <translation>ZEL お気に入りカラーファイル</translation>
    </message>
    <message>
        <source>export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>import</source>
        <translation>インポート</translation>
    </message>
    <message>
        <source>Favorite colors exported</source>
        <translation>お気に入りの色をエクスポートしました</translation>
    </message>
    <message>
        <source>The favorite colors were written to &quot;%1&quot;.</source>
        <translation>お気に入りの色を「%1」に書き出しました。</translation>
    </message>
</context>
<context>
    <name>ZelCropDialog</name>
    <message>
        <source>Image settings</source>
        <translation>画像の設定</translation>
    </message>
    <message>
        <source>Lock to display aspect ratio</source>
        <translation>ディスプレイの縦横比に固定</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Use full image</source>
        <translation>画像全体を使用</translation>
    </message>
</context>
<context>
    <name>ZelDongleAttentionTag</name>
    <message>
        <source>Disconnected</source>
        <translation>切断</translation>
    </message>
</context>
<context>
    <name>ZelFwAttention</name>
    <message>
        <source>ATTENTION: Please make sure to select the correct device! Flashing your device with a wrong firmware can put it into a permanently unusable state.</source>
        <translation>注意: 必ず正しいデバイスを選択してください。誤ったファームウェアを書き込むと、デバイスが二度と使えなくなるおそれがあります。</translation>
    </message>
</context>
<context>
    <name>ZelImageButton</name>
    <message>
        <source>Select</source>
        <translation>選択</translation>
    </message>
</context>
<context>
    <name>ZelLinkedAppButton</name>
    <message>
        <source>The app was deleted or moved from its previous location.</source>
        <translation>アプリが削除されたか、元の場所から移動されました。</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>Do you want to unlink %1 from %2?</source>
        <translation>%1 と %2 のリンクを解除しますか？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
</context>
<context>
    <name>ZelMacroRecordingButton</name>
    <message>
        <source>Stop Recording</source>
        <translation>記録を停止</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>記録を開始</translation>
    </message>
</context>
<context>
    <name>ZelMain</name>
    <message>
        <source>The program is already running, but it does not answer. Close it from its tray icon or end it in your system&apos;s task manager, then start it again.</source>
        <translation>プログラムはすでに実行中ですが、応答しません。トレイアイコンから終了するか、システムのタスクマネージャーで終了してから、もう一度起動してください。</translation>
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
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>ZelProfileButton</name>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
</context>
<context>
    <name>ZelProfileDialog</name>
    <message>
        <source>Failed to link the executable. The file doesn&apos;t contain a valid path to the installation folder.</source>
        <translation>実行ファイルをリンクできませんでした。ファイルにインストールフォルダーへの有効なパスが含まれていません。</translation>
    </message>
    <message>
        <source>%1 is already connected to this profile.</source>
        <translation>%1 はすでにこのプロファイルにリンクされています。</translation>
    </message>
    <message>
        <source>(Copy)</source>
        <translation>（コピー）</translation>
    </message>
    <message>
        <source>Add new profile</source>
        <translation>新しいプロファイルを追加</translation>
    </message>
    <message>
        <source>Edit profile</source>
        <translation>プロファイルを編集</translation>
    </message>
    <message>
        <source>Duplicate profile</source>
        <translation>プロファイルを複製</translation>
    </message>
    <message>
        <source>Delete profile</source>
        <translation>プロファイルを削除</translation>
    </message>
    <message>
        <source>The profile name cannot be empty!</source>
        <translation>プロファイル名を空にすることはできません</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the profile %1?</source>
        <translation>プロファイル %1 を削除してもよろしいですか？</translation>
    </message>
    <message>
        <source>This action cannot be undone.</source>
        <translation>この操作は元に戻せません。</translation>
    </message>
    <message>
        <source>Linked Applications</source>
        <translation>リンクされたアプリ</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>There are unsaved changes. Do you want to quit and discard them?</source>
        <translation>保存されていない変更があります。変更を破棄して終了しますか？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already connected to profile %2 Do you want to assign it to this profile instead?</source>
        <translation>「%1」はすでにプロファイル %2 にリンクされています。代わりにこのプロファイルに割り当てますか？</translation>
    </message>
    <message>
        <source>On Wayland, only XWayland programs (most games) switch profiles.</source>
        <translation>Wayland では XWayland プログラム（ほとんどのゲーム）だけがプロファイルを切り替えます。</translation>
    </message>
</context>
<context>
    <name>ZelShortcutInput</name>
    <message>
        <source>e.g. %1 + %2</source>
        <translation>例: %1 + %2</translation>
    </message>
    <message>
        <source>Invalid key combination</source>
        <translation>無効なキーの組み合わせです</translation>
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
        <translation>テキストを入力してください（最大 1000 文字）</translation>
    </message>
</context>
</TS>
