<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="reader.slider.label">
        <source>Penggeser halaman</source>
        <translation>شريط الصفحات</translation>
    </message>
    <message id="reader.slider.page">
        <source>Halaman %1</source>
        <translation>الصفحة %1</translation>
    </message>
    <message id="reader.turn.next">
        <source>Halaman berikutnya</source>
        <translation>الصفحة التالية</translation>
    </message>
    <message id="reader.turn.previous">
        <source>Halaman sebelumnya</source>
        <translation>الصفحة السابقة</translation>
    </message>
    <message id="focus.exit">
        <source>Keluar dari mode fokus</source>
        <translation>الخروج من وضع التركيز</translation>
    </message>
    <message id="focus.exit.help">
        <source>Tampilkan kembali jendela (Esc)</source>
        <translation>إظهار النافذة مجددًا (Esc)</translation>
    </message>
    <message id="memorization.menu">
        <source>Mode Hafalan</source>
        <translation>وضع الحفظ</translation>
    </message>
    <message id="memorization.menu.exit">
        <source>Keluar dari Mode Hafalan</source>
        <translation>الخروج من وضع الحفظ</translation>
    </message>
    <message id="memorization.revealNext.menu">
        <source>Buka Baris Berikutnya</source>
        <translation>كشف السطر التالي</translation>
    </message>
    <message id="memorization.hideAll.menu">
        <source>Tutup Semua Baris</source>
        <translation>تغطية كل الأسطر</translation>
    </message>
    <message id="memorization.title">
        <source>Hafalan</source>
        <translation>الحفظ</translation>
    </message>
    <message id="memorization.progress">
        <source>%1 dari %2 baris terbuka</source>
        <translation>%1 من %2 أسطر ظاهرة</translation>
    </message>
    <message id="memorization.revealNext">
        <source>Buka berikutnya</source>
        <translation>كشف التالي</translation>
    </message>
    <message id="memorization.revealNext.help">
        <source>Buka baris tertutup berikutnya</source>
        <translation>كشف السطر المغطى التالي</translation>
    </message>
    <message id="memorization.hideAll">
        <source>Tutup semua</source>
        <translation>تغطية الكل</translation>
    </message>
    <message id="memorization.hideAll.help">
        <source>Tutup lagi semua baris</source>
        <translation>تغطية كل الأسطر مجددًا</translation>
    </message>
    <message id="memorization.hint">
        <source>Kata awal</source>
        <translation>الكلمة الأولى</translation>
    </message>
    <message id="memorization.listen">
        <source>Dengarkan</source>
        <translation>استماع</translation>
    </message>
    <message id="memorization.listen.label">
        <source>Dengarkan baris tertutup berikutnya</source>
        <translation>الاستماع إلى السطر المغطى التالي</translation>
    </message>
    <message id="memorization.close">
        <source>Tutup mode hafalan</source>
        <translation>إغلاق وضع الحفظ</translation>
    </message>
    <message id="memorization.bar.label">
        <source>Kontrol hafalan</source>
        <translation>أدوات الحفظ</translation>
    </message>
    <message id="player.repeat.label">
        <source>Ulangi: %1</source>
        <translation>التكرار: %1</translation>
    </message>
    <message id="mushaf.page.fontUnavailable">
        <source>Huruf halaman ini tidak tersedia</source>
        <translation>خط هذه الصفحة غير متوفر</translation>
    </message>
    <message id="mushaf.bookmark.marker">
        <source>Ayat bertanda</source>
        <translation>آية محفوظة</translation>
    </message>
    <message id="mushaf.memorization.coveredLine">
        <source>Baris %1 tertutup</source>
        <translation>السطر %1 مغطى</translation>
    </message>
    <message id="mushaf.memorization.coveredLineHint">
        <source>dimulai dengan %1</source>
        <translation>يبدأ بـ %1</translation>
    </message>
    <message id="mushaf.memorization.revealLine">
        <source>Buka baris</source>
        <translation>كشف السطر</translation>
    </message>
    <message id="player.repeat.once">
        <source>Sekali</source>
        <translation>مرة واحدة</translation>
    </message>
    <message id="player.repeat.three">
        <source>3 kali</source>
        <translation>٣ مرات</translation>
    </message>
    <message id="player.repeat.endless">
        <source>Terus-menerus</source>
        <translation>بلا توقف</translation>
    </message>
</context>
</TS>
