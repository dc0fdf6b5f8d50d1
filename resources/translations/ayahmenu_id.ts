<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="ayahmenu.translation">
        <source>Terjemahan</source>
        <translation>Terjemahan</translation>
    </message>
    <message id="ayahmenu.tafsir">
        <source>Tafsir</source>
        <translation>Tafsir</translation>
    </message>
    <message id="ayahmenu.play">
        <source>Putar</source>
        <translation>Putar</translation>
    </message>
    <message id="ayahmenu.bookmark">
        <source>Tandai</source>
        <translation>Tandai</translation>
    </message>
    <message id="ayahmenu.bookmark.remove">
        <source>Hapus tanda</source>
        <translation>Hapus tanda</translation>
    </message>
    <message id="ayahmenu.copy">
        <source>Salin</source>
        <translation>Salin</translation>
    </message>
    <message id="ayahmenu.share">
        <source>Bagikan</source>
        <translation>Bagikan</translation>
    </message>
    <message id="ayahmenu.label">
        <source>Tindakan ayat</source>
        <translation>Tindakan ayat</translation>
    </message>
</context>
</TS>
