<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="toc.juz.title">
        <source>Juz %1</source>
        <translation>Juz %1</translation>
    </message>
    <message id="toc.close">
        <source>Tutup daftar isi</source>
        <translation>Close contents</translation>
    </message>
    <message id="toc.search.placeholder">
        <source>Cari surah atau 2:255</source>
        <translation>Find a surah or 2:255</translation>
    </message>
    <message id="toc.search.label">
        <source>Saring daftar isi</source>
        <translation>Filter the contents</translation>
    </message>
    <message id="toc.tab.surah">
        <source>Surah</source>
        <translation>Surah</translation>
    </message>
    <message id="toc.tab.juz">
        <source>Juz</source>
        <translation>Juz</translation>
    </message>
    <message id="toc.empty">
        <source>Tidak ada yang cocok.</source>
        <translation>Nothing matches.</translation>
    </message>
    <message id="toc.juz.detail">
        <source>Mulai halaman %1</source>
        <translation>Starts on page %1</translation>
    </message>
    <message id="toc.surah.detail">
        <source>%1 ayat · halaman %2</source>
        <translation>%1 ayahs · page %2</translation>
    </message>
    <message id="toc.reference.detail">
        <source>Halaman %1</source>
        <translation>Page %1</translation>
    </message>
    <message id="toc.resume.label">
        <source>Lanjutkan membaca</source>
        <translation>Continue reading</translation>
    </message>
    <message id="toc.resume.title">
        <source>%1 · halaman %2</source>
        <translation>%1 · page %2</translation>
    </message>
</context>
</TS>
