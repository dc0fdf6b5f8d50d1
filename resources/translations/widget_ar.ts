<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="widget.continue.description">
        <source>Lanjutkan membaca dari halaman terakhir yang Anda baca.</source>
        <translation>تابع القراءة من الصفحة التي توقفت عندها.</translation>
    </message>
    <message id="widget.continue.empty">
        <source>Mulai membaca untuk melihat posisi terakhir di sini.</source>
        <translation>ابدأ القراءة لترى هنا موضع توقفك.</translation>
    </message>
    <message id="widget.continue.from">
        <source>%1 · hal. %2</source>
        <translation>%1 · ص %2</translation>
    </message>
    <message id="widget.continue.juz">
        <source>Juz %1</source>
        <translation>الجزء %1</translation>
    </message>
    <message id="widget.continue.name">
        <source>Lanjutkan Membaca</source>
        <translation>متابعة القراءة</translation>
    </message>
    <message id="widget.continue.title">
        <source>Lanjutkan</source>
        <translation>تابع</translation>
    </message>
    <message id="widget.daily.description">
        <source>Satu ayat pilihan setiap hari beserta terjemahannya.</source>
        <translation>آية مختارة كل يوم مع ترجمتها.</translation>
    </message>
    <message id="widget.daily.empty">
        <source>Buka Tarvilo untuk menyiapkan ayat harian.</source>
        <translation>افتح ترفيلو لتجهيز آيات اليوم.</translation>
    </message>
    <message id="widget.daily.name">
        <source>Ayat Harian</source>
        <translation>آية اليوم</translation>
    </message>
    <message id="widget.daily.title">
        <source>Ayat Hari Ini</source>
        <translation>آية اليوم</translation>
    </message>
    <message id="widget.host.name">
        <source>Widget Tarvilo</source>
        <translation>أدوات ترفيلو</translation>
    </message>
    <message id="widget.khatam.description">
        <source>Kemajuan khatam Anda saat ini.</source>
        <translation>مدى تقدّم ختمتك الحالية.</translation>
    </message>
    <message id="widget.khatam.empty">
        <source>Belum ada khatam yang berjalan.</source>
        <translation>لا توجد ختمة جارية بعد.</translation>
    </message>
    <message id="widget.khatam.name">
        <source>Khatam</source>
        <translation>الختمة</translation>
    </message>
    <message id="widget.khatam.pages">
        <source>%1 dari %2 halaman</source>
        <translation>%1 من %2 صفحة</translation>
    </message>
    <message id="widget.khatam.title">
        <source>Khatam ke-%1</source>
        <translation>الختمة %1</translation>
    </message>
    <message id="widget.unavailable">
        <source>Widget tidak tersedia. Buka Tarvilo sekali lagi.</source>
        <translation>الأداة غير متاحة. افتح ترفيلو مرة أخرى.</translation>
    </message>
</context>
</TS>
