<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="reciter.qariA.name">
        <source>Qari A</source>
        <translation>Reciter A</translation>
    </message>
    <message id="reciter.qariB.name">
        <source>Qari B</source>
        <translation>Reciter B</translation>
    </message>
    <message id="reciter.qariC.name">
        <source>Qari C</source>
        <translation>Reciter C</translation>
    </message>
    <message id="reciter.style.murattal">
        <source>Murattal</source>
        <translation>Murattal</translation>
    </message>
    <message id="reciter.style.muallim">
        <source>Muallim (pengajaran)</source>
        <translation>Muallim (teaching)</translation>
    </message>
</context>
</TS>
