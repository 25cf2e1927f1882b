<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!--
  The application's one English string table. Texts are looked up by id (qsTrId / qtTrId);
  keep one <message> per id, ids in snake_case, grouped by screen and sorted within a group.
  Compiled with "lrelease -idbased" into :/i18n/cirranel_en.qm.
-->
<TS version="2.1" language="en">
<context>
    <name>Cirranel</name>
    <!-- Appearance: colour mode choices -->
    <message id="color_mode_dark">
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message id="color_mode_light">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="color_mode_system">
        <source>System</source>
        <translation>System</translation>
    </message>
</context>
</TS>
