<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="widget.continue.name">
        <source>Lanjutkan Membaca</source>
        <translation>متابعة القراءة</translation>
    </message>
    <message id="widget.continue.description">
        <source>Buka halaman terakhir yang Anda baca.</source>
        <translation>افتح الصفحة التي قرأتها آخر مرة.</translation>
    </message>
    <message id="widget.daily.name">
        <source>Ayat Harian</source>
        <translation>آية اليوم</translation>
    </message>
    <message id="widget.daily.description">
        <source>Satu ayat pilihan setiap hari, dengan terjemahannya.</source>
        <translation>آية مختارة كل يوم مع ترجمتها.</translation>
    </message>
    <message id="widget.khatam.name">
        <source>Progres Khatam</source>
        <translation>تقدّم الختمة</translation>
    </message>
    <message id="widget.khatam.description">
        <source>Lihat berapa halaman khatam ini yang sudah Anda baca.</source>
        <translation>اعرف كم صفحة قرأت من هذه الختمة.</translation>
    </message>
    <message id="widget.continue.title">
        <source>Lanjutkan</source>
        <translation>تابع</translation>
    </message>
    <message id="widget.continue.from">
        <source>%1 · hlm. %2</source>
        <translation>%1 · ص %2</translation>
    </message>
    <message id="widget.continue.juz">
        <source>Juz %1</source>
        <translation>الجزء %1</translation>
    </message>
    <message id="widget.continue.empty">
        <source>Mulai membaca di Tarvilo</source>
        <translation>ابدأ القراءة في ترفيلو</translation>
    </message>
    <message id="widget.daily.title">
        <source>Ayat Hari Ini</source>
        <translation>آية اليوم</translation>
    </message>
    <message id="widget.daily.empty">
        <source>Buka Tarvilo untuk ayat hari ini</source>
        <translation>افتح ترفيلو لآية اليوم</translation>
    </message>
    <message id="widget.khatam.title">
        <source>Khatam ke-%1</source>
        <translation>الختمة %1</translation>
    </message>
    <message id="widget.khatam.pages">
        <source>%1 / %2 halaman</source>
        <translation>%1 / %2 صفحة</translation>
    </message>
    <message id="widget.khatam.empty">
        <source>Belum ada progres khatam</source>
        <translation>لا يوجد تقدّم في الختمة بعد</translation>
    </message>
    <message id="widget.unavailable">
        <source>Widget tidak tersedia</source>
        <translation>الأداة غير متاحة</translation>
    </message>
    <message id="widget.host.menu.add">
        <source>Tambah widget</source>
        <translation>إضافة أداة</translation>
    </message>
    <message id="widget.host.menu.size">
        <source>Ukuran</source>
        <translation>الحجم</translation>
    </message>
    <message id="widget.host.menu.remove">
        <source>Hapus widget</source>
        <translation>إزالة الأداة</translation>
    </message>
    <message id="widget.host.family.small">
        <source>Kecil</source>
        <translation>صغير</translation>
    </message>
    <message id="widget.host.family.medium">
        <source>Sedang</source>
        <translation>متوسط</translation>
    </message>
    <message id="widget.host.family.large">
        <source>Besar</source>
        <translation>كبير</translation>
    </message>
</context>
</TS>
