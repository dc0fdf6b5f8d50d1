<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="search.title">
        <source>Pencarian</source>
        <translation>البحث</translation>
    </message>
    <message id="search.field.placeholder">
        <source>Cari ayat, surah, akar kata, atau terjemahan</source>
        <translation>ابحث عن آية أو سورة أو جذر أو ترجمة</translation>
    </message>
    <message id="search.field.label">
        <source>Teks pencarian</source>
        <translation>نص البحث</translation>
    </message>
    <message id="search.close.key">
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message id="search.scope.label">
        <source>Cakupan pencarian</source>
        <translation>نطاق البحث</translation>
    </message>
    <message id="search.scope.all">
        <source>Semua</source>
        <translation>الكل</translation>
    </message>
    <message id="search.scope.arabic">
        <source>Arab</source>
        <translation>العربية</translation>
    </message>
    <message id="search.scope.translation">
        <source>Terjemahan</source>
        <translation>الترجمة</translation>
    </message>
    <message id="search.scope.names">
        <source>Surah &amp; ayat</source>
        <translation>السور والآيات</translation>
    </message>
    <message id="search.scope.root">
        <source>Akar kata</source>
        <translation>الجذور</translation>
    </message>
    <message id="search.hint.start">
        <source>Ketik rujukan seperti 2:255, nama surah, kata Arab, akar kata, atau kata terjemahan.</source>
        <translation>اكتب مرجعًا مثل 2:255 أو اسم سورة أو كلمة عربية أو جذرًا أو كلمة من الترجمة.</translation>
    </message>
    <message id="search.preparing">
        <source>Menyiapkan indeks pencarian…</source>
        <translation>جارٍ تجهيز فهرس البحث…</translation>
    </message>
    <message id="search.empty">
        <source>Tidak ada hasil.</source>
        <translation>لا توجد نتائج.</translation>
    </message>
    <message id="search.unavailable">
        <source>Pencarian teks Arab dan terjemahan tidak tersedia.</source>
        <translation>البحث في النص العربي والترجمات غير متاح.</translation>
    </message>
    <message id="search.hint.select">
        <source>↑↓ pilih</source>
        <translation>↑↓ للاختيار</translation>
    </message>
    <message id="search.hint.open">
        <source>↵ buka</source>
        <translation>↵ للفتح</translation>
    </message>
    <message id="search.hint.tip">
        <source>Coba 2:255 atau Al-Kahfi 10</source>
        <translation>جرّب 2:255 أو الكهف 10</translation>
    </message>
    <message id="search.section.root">
        <source>Akar kata</source>
        <translation>الجذور</translation>
    </message>
    <message id="search.section.reference">
        <source>Rujukan</source>
        <translation>المرجع</translation>
    </message>
    <message id="search.section.surah">
        <source>Surah</source>
        <translation>السور</translation>
    </message>
    <message id="search.section.arabic">
        <source>Teks Arab</source>
        <translation>النص العربي</translation>
    </message>
    <message id="search.section.translation">
        <source>Terjemahan</source>
        <translation>الترجمة</translation>
    </message>
    <message id="search.more">
        <source>Menampilkan %1 dari %2 ayat</source>
        <translation>عرض %1 من %2 آية</translation>
    </message>
    <message id="search.root.back">
        <source>Kembali ke hasil</source>
        <translation>العودة إلى النتائج</translation>
    </message>
    <message id="search.root.title">
        <source>Akar %1</source>
        <translation>الجذر %1</translation>
    </message>
    <message id="search.root.counts">
        <source>%1 kata dalam %2 ayat</source>
        <translation>%1 كلمة في %2 آية</translation>
    </message>
    <message id="search.root.group.count">
        <source>%1 ayat</source>
        <translation>%1 آية</translation>
    </message>
    <message id="search.root.source">
        <source>Morfologi QUL</source>
        <translation>صرف QUL</translation>
    </message>
    <message id="search.root.open">
        <source>Lihat ayat</source>
        <translation>عرض الآيات</translation>
    </message>
</context>
</TS>
