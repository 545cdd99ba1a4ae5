<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name>TranslationKeys</name>
    <message>
        <source>Space</source>
        <translation>空白鍵</translation>
    </message>
    <message>
        <source>SharpS</source>
        <translation>ß</translation>
    </message>
    <message>
        <source>UmlautU</source>
        <translation>Ü</translation>
    </message>
    <message>
        <source>UmlautO</source>
        <translation>Ö</translation>
    </message>
    <message>
        <source>UmlautA</source>
        <translation>Ä</translation>
    </message>
</context>
</TS>
