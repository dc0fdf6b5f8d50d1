<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="search.title">
        <source>Pencarian</source>
        <translation>Search</translation>
    </message>
    <message id="search.field.placeholder">
        <source>Cari ayat, surah, akar kata, atau terjemahan</source>
        <translation>Search verses, surahs, roots or translations</translation>
    </message>
    <message id="search.field.label">
        <source>Teks pencarian</source>
        <translation>Search text</translation>
    </message>
    <message id="search.close.key">
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message id="search.scope.label">
        <source>Cakupan pencarian</source>
        <translation>Search scope</translation>
    </message>
    <message id="search.scope.all">
        <source>Semua</source>
        <translation>All</translation>
    </message>
    <message id="search.scope.arabic">
        <source>Arab</source>
        <translation>Arabic</translation>
    </message>
    <message id="search.scope.translation">
        <source>Terjemahan</source>
        <translation>Translation</translation>
    </message>
    <message id="search.scope.names">
        <source>Surah &amp; ayat</source>
        <translation>Surahs &amp; verses</translation>
    </message>
    <message id="search.scope.root">
        <source>Akar kata</source>
        <translation>Roots</translation>
    </message>
    <message id="search.hint.start">
        <source>Ketik rujukan seperti 2:255, nama surah, kata Arab, akar kata, atau kata terjemahan.</source>
        <translation>Type a reference such as 2:255, a surah name, an Arabic word, a root or a word of the translation.</translation>
    </message>
    <message id="search.preparing">
        <source>Menyiapkan indeks pencarian…</source>
        <translation>Preparing the search index…</translation>
    </message>
    <message id="search.empty">
        <source>Tidak ada hasil.</source>
        <translation>Nothing found.</translation>
    </message>
    <message id="search.unavailable">
        <source>Pencarian teks Arab dan terjemahan tidak tersedia.</source>
        <translation>Searching the Arabic text and translations is not available.</translation>
    </message>
    <message id="search.hint.select">
        <source>↑↓ pilih</source>
        <translation>↑↓ select</translation>
    </message>
    <message id="search.hint.open">
        <source>↵ buka</source>
        <translation>↵ open</translation>
    </message>
    <message id="search.hint.tip">
        <source>Coba 2:255 atau Al-Kahfi 10</source>
        <translation>Try 2:255 or Al-Kahf 10</translation>
    </message>
    <message id="search.section.root">
        <source>Akar kata</source>
        <translation>Roots</translation>
    </message>
    <message id="search.section.reference">
        <source>Rujukan</source>
        <translation>Reference</translation>
    </message>
    <message id="search.section.surah">
        <source>Surah</source>
        <translation>Surahs</translation>
    </message>
    <message id="search.section.arabic">
        <source>Teks Arab</source>
        <translation>Arabic text</translation>
    </message>
    <message id="search.section.translation">
        <source>Terjemahan</source>
        <translation>Translation</translation>
    </message>
    <message id="search.more">
        <source>Menampilkan %1 dari %2 ayat</source>
        <translation>Showing %1 of %2 verses</translation>
    </message>
    <message id="search.root.back">
        <source>Kembali ke hasil</source>
        <translation>Back to results</translation>
    </message>
    <message id="search.root.title">
        <source>Akar %1</source>
        <translation>Root %1</translation>
    </message>
    <message id="search.root.counts">
        <source>%1 kata dalam %2 ayat</source>
        <translation>%1 words in %2 verses</translation>
    </message>
    <message id="search.root.group.count">
        <source>%1 ayat</source>
        <translation>%1 verses</translation>
    </message>
    <message id="search.root.source">
        <source>Morfologi QUL</source>
        <translation>QUL morphology</translation>
    </message>
    <message id="search.root.open">
        <source>Lihat ayat</source>
        <translation>Show verses</translation>
    </message>
</context>
</TS>
