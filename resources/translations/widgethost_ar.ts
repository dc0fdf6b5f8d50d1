<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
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
