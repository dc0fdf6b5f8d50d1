<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="onboarding.menu.replay">
        <source>Tampilkan panduan awal</source>
        <translation>عرض دليل البداية</translation>
    </message>
    <message id="onboarding.splash.status">
        <source>Menyiapkan mushaf…</source>
        <translation>جارٍ تجهيز المصحف…</translation>
    </message>
    <message id="onboarding.progress">
        <source>Langkah %1 dari %2</source>
        <translation>الخطوة %1 من %2</translation>
    </message>
    <message id="onboarding.mushaf.title">
        <source>Pilih mushaf</source>
        <translation>اختر المصحف</translation>
    </message>
    <message id="onboarding.mushaf.subtitle">
        <source>Halaman akan tampil persis seperti mushaf cetak pilihan Anda. Pilihan ini bisa diubah kapan saja dari menu bacaan.</source>
        <translation>تظهر الصفحات تمامًا كالمصحف المطبوع الذي تختاره. يمكنك تغيير ذلك في أي وقت من قائمة القراءة.</translation>
    </message>
    <message id="onboarding.mushaf.madinah1405">
        <source>Mushaf Madinah 1405 H</source>
        <translation>مصحف المدينة ١٤٠٥ هـ</translation>
    </message>
    <message id="onboarding.mushaf.madinah1405.detail">
        <source>Rasm Utsmani, 604 halaman, 15 baris</source>
        <translation>الرسم العثماني، ٦٠٤ صفحات، ١٥ سطرًا</translation>
    </message>
    <message id="onboarding.mushaf.madinah1441">
        <source>Mushaf Madinah 1441 H</source>
        <translation>مصحف المدينة ١٤٤١ هـ</translation>
    </message>
    <message id="onboarding.mushaf.madinah1441.detail">
        <source>Cetakan baru dengan warna tajwid</source>
        <translation>الطبعة الجديدة بألوان التجويد</translation>
    </message>
    <message id="onboarding.mushaf.indopak15">
        <source>Mushaf IndoPak</source>
        <translation>المصحف الهندي الباكستاني</translation>
    </message>
    <message id="onboarding.mushaf.indopak15.detail">
        <source>Khat Nastaliq, 15 baris</source>
        <translation>خط النستعليق، ١٥ سطرًا</translation>
    </message>
    <message id="onboarding.option.unavailable">
        <source>Tidak tersedia</source>
        <translation>غير متاح</translation>
    </message>
    <message id="onboarding.translation.title">
        <source>Pilih terjemahan</source>
        <translation>اختر الترجمة</translation>
    </message>
    <message id="onboarding.translation.subtitle">
        <source>Terjemahan tampil saat Anda mengetuk sebuah ayat. Anda juga bisa membaca tanpa terjemahan.</source>
        <translation>تظهر الترجمة عند النقر على آية. ويمكنك القراءة بدون ترجمة أيضًا.</translation>
    </message>
    <message id="onboarding.translation.language">
        <source>Bahasa Indonesia</source>
        <translation>الإندونيسية</translation>
    </message>
    <message id="onboarding.translation.notInstalled">
        <source>Belum terpasang</source>
        <translation>غير مثبتة بعد</translation>
    </message>
    <message id="onboarding.translation.none">
        <source>Tanpa terjemahan</source>
        <translation>بدون ترجمة</translation>
    </message>
    <message id="onboarding.translation.none.detail">
        <source>Hanya teks Arab</source>
        <translation>النص العربي فقط</translation>
    </message>
    <message id="onboarding.translation.hidden">
        <source>Terjemahan tidak ditampilkan</source>
        <translation>الترجمة غير معروضة</translation>
    </message>
    <message id="onboarding.qari.title">
        <source>Qari</source>
        <translation>القارئ</translation>
    </message>
    <message id="onboarding.qari.subtitle">
        <source>Dengarkan tilawah yang mengikuti bacaan Anda ayat demi ayat.</source>
        <translation>استمع إلى تلاوة تتبع قراءتك آيةً بآية.</translation>
    </message>
    <message id="onboarding.qari.preview">
        <source>Tilawah per ayat</source>
        <translation>تلاوة آيةً بآية</translation>
    </message>
    <message id="onboarding.qari.unavailable.title">
        <source>Pilihan qari segera hadir</source>
        <translation>اختيار القارئ قريبًا</translation>
    </message>
    <message id="onboarding.qari.unavailable.body">
        <source>Untuk sementara tilawah memakai qari bawaan. Anda akan bisa memilih qari dari pengaturan.</source>
        <translation>تستخدم التلاوة حاليًا القارئ المدمج. وستتمكن من اختيار قارئ من الإعدادات.</translation>
    </message>
    <message id="onboarding.qari.download">
        <source>Unduh audio untuk dibaca tanpa internet</source>
        <translation>تنزيل الصوت للاستماع دون اتصال</translation>
    </message>
    <message id="onboarding.qari.download.note">
        <source>Tersedia setelah pilihan qari hadir.</source>
        <translation>متاح عندما يصبح اختيار القارئ ممكنًا.</translation>
    </message>
    <message id="onboarding.back">
        <source>Kembali</source>
        <translation>رجوع</translation>
    </message>
    <message id="onboarding.hint">
        <source>Semua pilihan bisa diubah nanti.</source>
        <translation>يمكنك تغيير كل خيار لاحقًا.</translation>
    </message>
    <message id="onboarding.skip">
        <source>Lewati</source>
        <translation>تخطٍّ</translation>
    </message>
    <message id="onboarding.next">
        <source>Lanjut</source>
        <translation>التالي</translation>
    </message>
    <message id="onboarding.start">
        <source>Mulai membaca</source>
        <translation>ابدأ القراءة</translation>
    </message>
</context>
</TS>
