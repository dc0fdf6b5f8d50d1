<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_SA" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="ayahlist.label">
        <source>Daftar ayat</source>
        <translation>قائمة الآيات</translation>
    </message>
    <message id="ayahlist.loading">
        <source>Memuat daftar ayat</source>
        <translation>جارٍ تحميل الآيات</translation>
    </message>
    <message id="ayahlist.number">
        <source>Ayat %1</source>
        <translation>الآية %1</translation>
    </message>
    <message id="ayahlist.translation.missing">
        <source>Terjemahan ayat ini tidak tersedia</source>
        <translation>لا ترجمة لهذه الآية</translation>
    </message>
    <message id="ayahlist.translation.choose">
        <source>Terjemahan</source>
        <translation>الترجمة</translation>
    </message>
    <message id="ayahlist.header.detail">
        <source>%1 · %2 ayat</source>
        <translation>%1 · %2 آية</translation>
    </message>
    <message id="surahinfo.open.action">
        <source>Buka info surah</source>
        <translation>فتح معلومات السورة</translation>
    </message>
    <message id="translation.card.label">
        <source>Kartu terjemahan</source>
        <translation>بطاقة الترجمة</translation>
    </message>
    <message id="translation.card.choices">
        <source>Pilihan terjemahan</source>
        <translation>الترجمات</translation>
    </message>
    <message id="translation.card.empty">
        <source>Belum ada terjemahan yang terpasang.</source>
        <translation>لا توجد ترجمة مثبتة.</translation>
    </message>
    <message id="translation.card.verseMissing">
        <source>Terjemahan ayat ini tidak tersedia.</source>
        <translation>ترجمة هذه الآية غير متوفرة.</translation>
    </message>
</context>
</TS>
