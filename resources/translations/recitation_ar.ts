<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="reciter.qariA.name">
        <source>Qari A</source>
        <translation>القارئ أ</translation>
    </message>
    <message id="reciter.qariB.name">
        <source>Qari B</source>
        <translation>القارئ ب</translation>
    </message>
    <message id="reciter.qariC.name">
        <source>Qari C</source>
        <translation>القارئ ج</translation>
    </message>
    <message id="reciter.style.murattal">
        <source>Murattal</source>
        <translation>مرتّل</translation>
    </message>
    <message id="reciter.style.muallim">
        <source>Muallim (pengajaran)</source>
        <translation>معلّم</translation>
    </message>
    <message id="reciter.default">
        <source>Qari bawaan</source>
        <translation>القارئ الافتراضي</translation>
    </message>
    <message id="reciter.status.downloading">
        <source>Mengunduh… %1%</source>
        <translation>جارٍ التنزيل… %1٪</translation>
    </message>
    <message id="reciter.status.notDownloaded">
        <source>Belum diunduh</source>
        <translation>لم يُنزَّل</translation>
    </message>
    <message id="reciter.status.complete">
        <source>Terunduh lengkap</source>
        <translation>تم التنزيل</translation>
    </message>
    <message id="reciter.status.partial">
        <source>%1 dari %2 surah</source>
        <translation>%1 من %2 سورة</translation>
    </message>
    <message id="reciter.error.verification">
        <source>Berkas surah %1 rusak. Coba unduh lagi.</source>
        <translation>ملف السورة %1 تالف. حاول التنزيل مرة أخرى.</translation>
    </message>
    <message id="reciter.error.network">
        <source>Surah %1 gagal diunduh. Periksa koneksi, lalu lanjutkan.</source>
        <translation>تعذّر تنزيل السورة %1. تحقّق من الاتصال ثم تابع.</translation>
    </message>
    <message id="reciter.error.storage">
        <source>Berkas audio tidak dapat disimpan atau dihapus.</source>
        <translation>تعذّر حفظ ملفات الصوت أو حذفها.</translation>
    </message>
    <message id="reciter.error.dataMissing.bundled">
        <source>Daftar audio qari ini tidak tersedia di aplikasi.</source>
        <translation>قائمة تلاوات هذا القارئ غير متوفرة في التطبيق.</translation>
    </message>
    <message id="reciter.action.download">
        <source>Unduh</source>
        <translation>تنزيل</translation>
    </message>
    <message id="reciter.action.resume">
        <source>Lanjutkan</source>
        <translation>متابعة</translation>
    </message>
    <message id="reciter.action.cancel">
        <source>Batal</source>
        <translation>إلغاء</translation>
    </message>
    <message id="reciter.action.delete">
        <source>Hapus</source>
        <translation>حذف</translation>
    </message>
    <message id="reciter.delete.confirm.title">
        <source>Hapus audio %1?</source>
        <translation>حذف تلاوات %1؟</translation>
    </message>
    <message id="reciter.delete.confirm.message">
        <source>Berkas audio qari ini dihapus dari perangkat. Anda dapat mengunduhnya lagi kapan saja.</source>
        <translation>تُحذف ملفات صوت هذا القارئ من الجهاز، ويمكنك تنزيلها مجددًا في أي وقت.</translation>
    </message>
</context>
</TS>
