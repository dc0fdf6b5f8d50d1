<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="poster.accessibility">
        <source>Poster ayat</source>
        <translation>ملصق الآية</translation>
    </message>
    <message id="poster.arabic.unavailable">
        <source>Teks Arab tidak tersedia untuk ayat ini.</source>
        <translation>النص العربي غير متاح لهذه الآية.</translation>
    </message>
    <message id="poster.color.frame">
        <source>Cokelat</source>
        <translation>بني</translation>
    </message>
    <message id="poster.color.night">
        <source>Malam</source>
        <translation>ليلي</translation>
    </message>
    <message id="poster.color.sage">
        <source>Sage</source>
        <translation>مريمية</translation>
    </message>
    <message id="poster.color.title">
        <source>WARNA</source>
        <translation>اللون</translation>
    </message>
    <message id="poster.copy">
        <source>Salin</source>
        <translation>نسخ</translation>
    </message>
    <message id="poster.element.arabic">
        <source>Teks Arab</source>
        <translation>النص العربي</translation>
    </message>
    <message id="poster.element.reference">
        <source>Rujukan</source>
        <translation>المرجع</translation>
    </message>
    <message id="poster.element.translation">
        <source>Terjemahan</source>
        <translation>الترجمة</translation>
    </message>
    <message id="poster.elements.title">
        <source>ISI</source>
        <translation>المحتوى</translation>
    </message>
    <message id="poster.label.quran">
        <source>Al-Qur'an</source>
        <translation>القرآن الكريم</translation>
    </message>
    <message id="poster.notfit">
        <source>Ayat ini terlalu panjang untuk ukuran ini.</source>
        <translation>هذه الآية أطول من هذا الحجم.</translation>
    </message>
    <message id="poster.page.indicator">
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message id="poster.page.next">
        <source>Halaman berikutnya</source>
        <translation>الصفحة التالية</translation>
    </message>
    <message id="poster.page.previous">
        <source>Halaman sebelumnya</source>
        <translation>الصفحة السابقة</translation>
    </message>
    <message id="poster.parts.hint">
        <source>Ayat ini dibagi menjadi %1 gambar</source>
        <translation>قُسمت هذه الآية إلى %1 صور</translation>
    </message>
    <message id="poster.save">
        <source>Simpan</source>
        <translation>حفظ</translation>
    </message>
    <message id="poster.save.name">
        <source>Nama berkas</source>
        <translation>اسم الملف</translation>
    </message>
    <message id="poster.save.folder.message">
        <source>Pilih folder untuk menyimpan semua gambar</source>
        <translation>اختر مجلدًا لحفظ كل الصور</translation>
    </message>
    <message id="poster.save.folder.prompt">
        <source>Simpan di sini</source>
        <translation>احفظ هنا</translation>
    </message>
    <message id="poster.share">
        <source>Bagikan</source>
        <translation>مشاركة</translation>
    </message>
    <message id="poster.share.copy">
        <source>Salin gambar</source>
        <translation>نسخ الصورة</translation>
    </message>
    <message id="poster.share.save">
        <source>Simpan sebagai PNG…</source>
        <translation>حفظ بصيغة PNG…</translation>
    </message>
    <message id="poster.size.portrait">
        <source>Potret</source>
        <translation>عمودي</translation>
    </message>
    <message id="poster.size.square">
        <source>Persegi</source>
        <translation>مربع</translation>
    </message>
    <message id="poster.size.story">
        <source>Story</source>
        <translation>قصة</translation>
    </message>
    <message id="poster.size.title">
        <source>UKURAN</source>
        <translation>الحجم</translation>
    </message>
    <message id="poster.status.copied">
        <source>Tersalin</source>
        <translation>تم النسخ</translation>
    </message>
    <message id="poster.status.failed">
        <source>Gagal membuat gambar</source>
        <translation>تعذر إنشاء الصورة</translation>
    </message>
    <message id="poster.status.saved">
        <source>Tersimpan</source>
        <translation>تم الحفظ</translation>
    </message>
    <message id="poster.subtitle">
        <source>Buat gambar dari ayat ini</source>
        <translation>اصنع صورة من هذه الآية</translation>
    </message>
    <message id="poster.title">
        <source>Bagikan ayat</source>
        <translation>مشاركة الآية</translation>
    </message>
    <message id="poster.translation.unavailable">
        <source>Terjemahan tidak tersedia untuk ayat ini.</source>
        <translation>لا تتوفر ترجمة لهذه الآية.</translation>
    </message>
</context>
</TS>
