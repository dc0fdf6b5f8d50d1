<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="ayahlist.label">
        <source>Daftar ayat</source>
        <translation>Daftar ayat</translation>
    </message>
    <message id="ayahlist.loading">
        <source>Memuat daftar ayat</source>
        <translation>Memuat daftar ayat</translation>
    </message>
    <message id="ayahlist.number">
        <source>Ayat %1</source>
        <translation>Ayat %1</translation>
    </message>
    <message id="ayahlist.translation.missing">
        <source>Terjemahan ayat ini tidak tersedia</source>
        <translation>Terjemahan ayat ini tidak tersedia</translation>
    </message>
    <message id="ayahlist.translation.choose">
        <source>Terjemahan</source>
        <translation>Terjemahan</translation>
    </message>
    <message id="ayahlist.header.detail">
        <source>%1 · %2 ayat</source>
        <translation>%1 · %2 ayat</translation>
    </message>
    <message id="surahinfo.open.action">
        <source>Buka info surah</source>
        <translation>Buka info surah</translation>
    </message>
    <message id="translation.card.label">
        <source>Kartu terjemahan</source>
        <translation>Kartu terjemahan</translation>
    </message>
    <message id="translation.card.choices">
        <source>Pilihan terjemahan</source>
        <translation>Pilihan terjemahan</translation>
    </message>
    <message id="translation.card.empty">
        <source>Belum ada terjemahan yang terpasang.</source>
        <translation>Belum ada terjemahan yang terpasang.</translation>
    </message>
    <message id="translation.card.verseMissing">
        <source>Terjemahan ayat ini tidak tersedia.</source>
        <translation>Terjemahan ayat ini tidak tersedia.</translation>
    </message>
</context>
</TS>
