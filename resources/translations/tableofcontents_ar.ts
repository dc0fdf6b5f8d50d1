<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="toc.juz.title">
        <source>Juz %1</source>
        <translation>الجزء %1</translation>
    </message>
    <message id="toc.close">
        <source>Tutup daftar isi</source>
        <translation>إغلاق الفهرس</translation>
    </message>
    <message id="toc.search.placeholder">
        <source>Cari surah atau 2:255</source>
        <translation>ابحث عن سورة أو 2:255</translation>
    </message>
    <message id="toc.search.label">
        <source>Saring daftar isi</source>
        <translation>تصفية الفهرس</translation>
    </message>
    <message id="toc.tab.surah">
        <source>Surah</source>
        <translation>السور</translation>
    </message>
    <message id="toc.tab.juz">
        <source>Juz</source>
        <translation>الأجزاء</translation>
    </message>
    <message id="toc.empty">
        <source>Tidak ada yang cocok.</source>
        <translation>لا توجد نتائج.</translation>
    </message>
    <message id="toc.juz.detail">
        <source>Mulai halaman %1</source>
        <translation>يبدأ في الصفحة %1</translation>
    </message>
    <message id="toc.surah.detail">
        <source>%1 ayat · halaman %2</source>
        <translation>%1 آية · الصفحة %2</translation>
    </message>
    <message id="toc.reference.detail">
        <source>Halaman %1</source>
        <translation>الصفحة %1</translation>
    </message>
    <message id="toc.resume.label">
        <source>Lanjutkan membaca</source>
        <translation>متابعة القراءة</translation>
    </message>
    <message id="toc.resume.title">
        <source>%1 · halaman %2</source>
        <translation>%1 · الصفحة %2</translation>
    </message>
</context>
</TS>
