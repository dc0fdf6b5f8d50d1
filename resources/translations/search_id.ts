<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="search.title">
        <source>Pencarian</source>
        <translation>Pencarian</translation>
    </message>
    <message id="search.field.placeholder">
        <source>Cari ayat, surah, akar kata, atau terjemahan</source>
        <translation>Cari ayat, surah, akar kata, atau terjemahan</translation>
    </message>
    <message id="search.field.label">
        <source>Teks pencarian</source>
        <translation>Teks pencarian</translation>
    </message>
    <message id="search.close.key">
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message id="search.scope.label">
        <source>Cakupan pencarian</source>
        <translation>Cakupan pencarian</translation>
    </message>
    <message id="search.scope.all">
        <source>Semua</source>
        <translation>Semua</translation>
    </message>
    <message id="search.scope.arabic">
        <source>Arab</source>
        <translation>Arab</translation>
    </message>
    <message id="search.scope.translation">
        <source>Terjemahan</source>
        <translation>Terjemahan</translation>
    </message>
    <message id="search.scope.names">
        <source>Surah &amp; ayat</source>
        <translation>Surah &amp; ayat</translation>
    </message>
    <message id="search.scope.root">
        <source>Akar kata</source>
        <translation>Akar kata</translation>
    </message>
    <message id="search.hint.start">
        <source>Ketik rujukan seperti 2:255, nama surah, kata Arab, akar kata, atau kata terjemahan.</source>
        <translation>Ketik rujukan seperti 2:255, nama surah, kata Arab, akar kata, atau kata terjemahan.</translation>
    </message>
    <message id="search.preparing">
        <source>Menyiapkan indeks pencarian…</source>
        <translation>Menyiapkan indeks pencarian…</translation>
    </message>
    <message id="search.empty">
        <source>Tidak ada hasil.</source>
        <translation>Tidak ada hasil.</translation>
    </message>
    <message id="search.unavailable">
        <source>Pencarian teks Arab dan terjemahan tidak tersedia.</source>
        <translation>Pencarian teks Arab dan terjemahan tidak tersedia.</translation>
    </message>
    <message id="search.hint.select">
        <source>↑↓ pilih</source>
        <translation>↑↓ pilih</translation>
    </message>
    <message id="search.hint.open">
        <source>↵ buka</source>
        <translation>↵ buka</translation>
    </message>
    <message id="search.hint.tip">
        <source>Coba 2:255 atau Al-Kahfi 10</source>
        <translation>Coba 2:255 atau Al-Kahfi 10</translation>
    </message>
    <message id="search.section.root">
        <source>Akar kata</source>
        <translation>Akar kata</translation>
    </message>
    <message id="search.section.reference">
        <source>Rujukan</source>
        <translation>Rujukan</translation>
    </message>
    <message id="search.section.surah">
        <source>Surah</source>
        <translation>Surah</translation>
    </message>
    <message id="search.section.arabic">
        <source>Teks Arab</source>
        <translation>Teks Arab</translation>
    </message>
    <message id="search.section.translation">
        <source>Terjemahan</source>
        <translation>Terjemahan</translation>
    </message>
    <message id="search.more">
        <source>Menampilkan %1 dari %2 ayat</source>
        <translation>Menampilkan %1 dari %2 ayat</translation>
    </message>
    <message id="search.root.back">
        <source>Kembali ke hasil</source>
        <translation>Kembali ke hasil</translation>
    </message>
    <message id="search.root.title">
        <source>Akar %1</source>
        <translation>Akar %1</translation>
    </message>
    <message id="search.root.counts">
        <source>%1 kata dalam %2 ayat</source>
        <translation>%1 kata dalam %2 ayat</translation>
    </message>
    <message id="search.root.group.count">
        <source>%1 ayat</source>
        <translation>%1 ayat</translation>
    </message>
    <message id="search.root.source">
        <source>Morfologi QUL</source>
        <translation>Morfologi QUL</translation>
    </message>
    <message id="search.root.open">
        <source>Lihat ayat</source>
        <translation>Lihat ayat</translation>
    </message>
</context>
</TS>
