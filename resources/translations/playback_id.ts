<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="player.toggle.menu">
        <source>Putar/Jeda Tilawah</source>
        <translation>Putar/Jeda Tilawah</translation>
    </message>
    <message id="player.page.help">
        <source>Putar atau jeda tilawah halaman ini</source>
        <translation>Putar atau jeda tilawah halaman ini</translation>
    </message>
    <message id="player.play">
        <source>Putar</source>
        <translation>Putar</translation>
    </message>
    <message id="player.pause">
        <source>Jeda</source>
        <translation>Jeda</translation>
    </message>
</context>
</TS>
