<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>LibraryHistoryCommand</name>
    <message numerus="yes">
        <source>runs %1</source>
        <comment>%n: how many runs the list names</comment>
        <translation>
            <numerusform>run %1</numerusform>
            <numerusform>runs %1</numerusform>
        </translation>
    </message>
</context>
</TS>
