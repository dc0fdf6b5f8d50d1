<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="player.toggle.menu">
        <source>Putar/Jeda Tilawah</source>
        <translation>Play/Pause Recitation</translation>
    </message>
    <message id="player.page.help">
        <source>Putar atau jeda tilawah halaman ini</source>
        <translation>Play or pause the recitation of this page</translation>
    </message>
    <message id="player.play">
        <source>Putar</source>
        <translation>Play</translation>
    </message>
    <message id="player.pause">
        <source>Jeda</source>
        <translation>Pause</translation>
    </message>
</context>
</TS>
