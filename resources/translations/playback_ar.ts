<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="player.toggle.menu">
        <source>Putar/Jeda Tilawah</source>
        <translation>تشغيل/إيقاف التلاوة مؤقتًا</translation>
    </message>
    <message id="player.page.help">
        <source>Putar atau jeda tilawah halaman ini</source>
        <translation>تشغيل تلاوة هذه الصفحة أو إيقافها مؤقتًا</translation>
    </message>
    <message id="player.play">
        <source>Putar</source>
        <translation>تشغيل</translation>
    </message>
    <message id="player.pause">
        <source>Jeda</source>
        <translation>إيقاف مؤقت</translation>
    </message>
</context>
</TS>
