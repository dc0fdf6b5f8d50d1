<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="ayahlist.label">
        <source>Daftar ayat</source>
        <translation>Ayah list</translation>
    </message>
    <message id="ayahlist.loading">
        <source>Memuat daftar ayat</source>
        <translation>Loading the ayahs</translation>
    </message>
    <message id="ayahlist.number">
        <source>Ayat %1</source>
        <translation>Ayah %1</translation>
    </message>
    <message id="ayahlist.translation.missing">
        <source>Terjemahan ayat ini tidak tersedia</source>
        <translation>No translation for this ayah</translation>
    </message>
    <message id="ayahlist.translation.choose">
        <source>Terjemahan</source>
        <translation>Translation</translation>
    </message>
    <message id="ayahlist.header.detail">
        <source>%1 · %2 ayat</source>
        <translation>%1 · %2 ayahs</translation>
    </message>
    <message id="surahinfo.open.action">
        <source>Buka info surah</source>
        <translation>Open surah information</translation>
    </message>
    <message id="translation.card.label">
        <source>Kartu terjemahan</source>
        <translation>Translation card</translation>
    </message>
    <message id="translation.card.choices">
        <source>Pilihan terjemahan</source>
        <translation>Translations</translation>
    </message>
    <message id="translation.card.empty">
        <source>Belum ada terjemahan yang terpasang.</source>
        <translation>No translation is installed.</translation>
    </message>
    <message id="translation.card.verseMissing">
        <source>Terjemahan ayat ini tidak tersedia.</source>
        <translation>This ayah's translation is not available.</translation>
    </message>
</context>
</TS>
