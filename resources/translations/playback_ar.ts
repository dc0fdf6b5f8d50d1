<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="player.toggle.menu">
        <source>Putar/Jeda Tilawah</source>
        <translation>تشغيل/إيقاف التلاوة مؤقتًا</translation>
    </message>
    <message id="player.page.help">
        <source>Putar atau jeda tilawah halaman ini</source>
        <translation>تشغيل تلاوة هذه الصفحة أو إيقافها مؤقتًا</translation>
    </message>
    <message id="player.play">
        <source>Putar</source>
        <translation>تشغيل</translation>
    </message>
    <message id="player.pause">
        <source>Jeda</source>
        <translation>إيقاف مؤقت</translation>
    </message>
    <message id="player.label">
        <source>Pemutar tilawah</source>
        <translation>مشغّل التلاوة</translation>
    </message>
    <message id="player.previous">
        <source>Ayat sebelumnya</source>
        <translation>الآية السابقة</translation>
    </message>
    <message id="player.next">
        <source>Ayat berikutnya</source>
        <translation>الآية التالية</translation>
    </message>
    <message id="player.close">
        <source>Tutup pemutar</source>
        <translation>إغلاق المشغّل</translation>
    </message>
    <message id="player.reciter">
        <source>Qari</source>
        <translation>القارئ</translation>
    </message>
    <message id="player.progress">
        <source>Kemajuan surah</source>
        <translation>التقدّم في السورة</translation>
    </message>
    <message id="player.return">
        <source>Kembali</source>
        <translation>عودة</translation>
    </message>
    <message id="player.return.label">
        <source>Kembali ke halaman yang dibacakan</source>
        <translation>العودة إلى الصفحة المتلوّة</translation>
    </message>
    <message id="player.speed.label">
        <source>Kecepatan: %1</source>
        <translation>السرعة: %1</translation>
    </message>
    <message id="player.notice.notDownloaded">
        <source>Audio surah ini belum diunduh untuk qari ini.</source>
        <translation>لم يُنزَّل صوت هذه السورة لهذا القارئ بعد.</translation>
    </message>
    <message id="player.notice.unavailable">
        <source>Audio murotal tidak tersedia di versi ini.</source>
        <translation>صوت التلاوة غير متوفر في هذه النسخة.</translation>
    </message>
    <message id="player.notice.nextSurah">
        <source>Audio surah berikutnya belum diunduh.</source>
        <translation>لم يُنزَّل صوت السورة التالية بعد.</translation>
    </message>
    <message id="player.notice.nextSurah.unavailable">
        <source>Audio murotal surah berikutnya tidak tersedia di versi ini.</source>
        <translation>صوت تلاوة السورة التالية غير متوفر في هذه النسخة.</translation>
    </message>
    <message id="player.notice.noTiming">
        <source>Data waktu tilawah untuk surah ini tidak tersedia.</source>
        <translation>بيانات توقيت التلاوة لهذه السورة غير متوفرة.</translation>
    </message>
    <message id="player.notice.openDownloads">
        <source>Buka unduhan</source>
        <translation>فتح التنزيلات</translation>
    </message>
    <message id="menubar.openPage">
        <source>Buka halaman %1</source>
        <translation>افتح الصفحة %1</translation>
    </message>
    <message id="menubar.settings">
        <source>Pengaturan</source>
        <translation>الإعدادات</translation>
    </message>
    <message id="menubar.quit">
        <source>Keluar</source>
        <translation>إنهاء</translation>
    </message>
</context>
</TS>
