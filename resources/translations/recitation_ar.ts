<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="reciter.qariA.name">
        <source>Qari A</source>
        <translation>القارئ أ</translation>
    </message>
    <message id="reciter.qariB.name">
        <source>Qari B</source>
        <translation>القارئ ب</translation>
    </message>
    <message id="reciter.qariC.name">
        <source>Qari C</source>
        <translation>القارئ ج</translation>
    </message>
    <message id="reciter.style.murattal">
        <source>Murattal</source>
        <translation>مرتّل</translation>
    </message>
    <message id="reciter.style.muallim">
        <source>Muallim (pengajaran)</source>
        <translation>معلّم</translation>
    </message>
</context>
</TS>
