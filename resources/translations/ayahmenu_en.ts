<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="ayahmenu.translation">
        <source>Terjemahan</source>
        <translation>Translation</translation>
    </message>
    <message id="ayahmenu.tafsir">
        <source>Tafsir</source>
        <translation>Tafsir</translation>
    </message>
    <message id="ayahmenu.play">
        <source>Putar</source>
        <translation>Play</translation>
    </message>
    <message id="ayahmenu.bookmark">
        <source>Tandai</source>
        <translation>Bookmark</translation>
    </message>
    <message id="ayahmenu.bookmark.remove">
        <source>Hapus tanda</source>
        <translation>Remove bookmark</translation>
    </message>
    <message id="ayahmenu.copy">
        <source>Salin</source>
        <translation>Copy</translation>
    </message>
    <message id="ayahmenu.share">
        <source>Bagikan</source>
        <translation>Share</translation>
    </message>
    <message id="ayahmenu.label">
        <source>Tindakan ayat</source>
        <translation>Ayah actions</translation>
    </message>
</context>
</TS>
