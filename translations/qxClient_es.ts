<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CartMaskEditor</name>
    <message>
        <source>Mask must be 4 characters long!</source>
        <translation>¡La máscara debe tener 4 caracteres!</translation>
    </message>
    <message>
        <source>The masks do not fit: a category holds at most 255 characters of masks, commas included. Delete a mask before adding another.</source>
        <translation>Las máscaras no caben: una categoría admite como máximo 255 caracteres de máscaras, comas incluidas. Elimine una máscara antes de añadir otra.</translation>
    </message>
    <message>
        <source>No category table is open.</source>
        <translation>No hay ninguna tabla de categorías abierta.</translation>
    </message>
</context>
<context>
    <name>CartMasksPage</name>
    <message>
        <source>Delete record?</source>
        <translation>¿Borrar el registro?</translation>
    </message>
    <message>
        <source>Cart categories</source>
        <translation>Categorías de cartuchos</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Mensajes</translation>
    </message>
    <message>
        <source> Categories / Cart Masks </source>
        <translation> Categorías / máscaras de cartucho </translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Categorías</translation>
    </message>
    <message>
        <source>Cart category names</source>
        <translation>Nombres de las categorías de cartuchos</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Historial...</translation>
    </message>
    <message>
        <source>Category Masks</source>
        <translation>Máscaras de la categoría</translation>
    </message>
    <message>
        <source>Cart mask for selected category - NOTE: masks are not required if using Vaduroz extended cart info.</source>
        <translation>Máscara de cartucho de la categoría elegida - NOTA: las máscaras no hacen falta con la información de cartucho ampliada de Vaduroz.</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>A&amp;gregar</translation>
    </message>
    <message>
        <source>Add a cart mask to selected category</source>
        <translation>Agregar una máscara de cartucho a la categoría elegida</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>Edit selected cart mask</source>
        <translation>Editar la máscara de cartucho elegida</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>Delete selected cart mask</source>
        <translation>Borrar la máscara de cartucho elegida</translation>
    </message>
    <message>
        <source> Category Messages </source>
        <translation> Mensajes de la categoría </translation>
    </message>
    <message>
        <source>Message Description</source>
        <translation>Descripción del mensaje</translation>
    </message>
    <message>
        <source>Message description - for identification purposes only</source>
        <translation>Descripción del mensaje - solo para identificarlo</translation>
    </message>
    <message>
        <source>Message Lines 1, 2, 3</source>
        <translation>Líneas del mensaje 1, 2, 3</translation>
    </message>
    <message>
        <source>Line %1 of message</source>
        <translation>Línea %1 del mensaje</translation>
    </message>
    <message>
        <source>&amp;Beg Date</source>
        <translation>Fecha de i&amp;nicio</translation>
    </message>
    <message>
        <source>Start date for message</source>
        <translation>Fecha de inicio del mensaje</translation>
    </message>
    <message>
        <source>E&amp;nd Date</source>
        <translation>Fecha de &amp;fin</translation>
    </message>
    <message>
        <source>End date for message</source>
        <translation>Fecha de fin del mensaje</translation>
    </message>
    <message>
        <source>Add Mask for </source>
        <translation>Agregar máscara para </translation>
    </message>
    <message>
        <source>Enter 4-character Mask: </source>
        <translation>Escriba una máscara de 4 caracteres: </translation>
    </message>
    <message>
        <source>You must select a mask before editing.</source>
        <translation>Elija primero una máscara para editar.</translation>
    </message>
    <message>
        <source>Change mask </source>
        <translation>Cambiar la máscara </translation>
    </message>
    <message>
        <source>Enter revised mask: </source>
        <translation>Escriba la máscara corregida: </translation>
    </message>
    <message>
        <source>You must select a mask before attempting to delete!</source>
        <translation>¡Elija primero una máscara para borrar!</translation>
    </message>
</context>
<context>
    <name>CartNumbersSeen</name>
    <message>
        <source>%1 is cut to %2, the cart number of line %3</source>
        <translation>%1 se recorta a %2, el número de cartucho de la línea %3</translation>
    </message>
    <message>
        <source>%1 is the cart number of line %2, cut from %3</source>
        <translation>%1 es el número de cartucho de la línea %2, recortado de %3</translation>
    </message>
</context>
<context>
    <name>CccExportReader</name>
    <message>
        <source>Line %1 of %2 is longer than 1 MB; it is not a CCC export line.</source>
        <translation>La línea %1 de %2 supera 1 MB; no es una línea de exportación CCC.</translation>
    </message>
</context>
<context>
    <name>DBGrid</name>
    <message>
        <source>Delete record?</source>
        <translation>¿Borrar el registro?</translation>
    </message>
</context>
<context>
    <name>DBNavigator</name>
    <message>
        <source>First record</source>
        <translation>Primer registro</translation>
    </message>
    <message>
        <source>Prior record</source>
        <translation>Registro anterior</translation>
    </message>
    <message>
        <source>Next record</source>
        <translation>Registro siguiente</translation>
    </message>
    <message>
        <source>Last record</source>
        <translation>Último registro</translation>
    </message>
    <message>
        <source>Insert record</source>
        <translation>Insertar registro</translation>
    </message>
    <message>
        <source>Delete record</source>
        <translation>Borrar registro</translation>
    </message>
    <message>
        <source>Edit record</source>
        <translation>Editar registro</translation>
    </message>
    <message>
        <source>Post edit</source>
        <translation>Guardar la edición</translation>
    </message>
    <message>
        <source>Cancel edit</source>
        <translation>Cancelar la edición</translation>
    </message>
    <message>
        <source>Refresh data</source>
        <translation>Actualizar los datos</translation>
    </message>
    <message>
        <source>Prior page</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Save bookmark</source>
        <translation>Guardar marcador</translation>
    </message>
    <message>
        <source>Go to bookmark</source>
        <translation>Ir al marcador</translation>
    </message>
    <message>
        <source>Another user has changed this record since you read it.<byte value="xd"/>
Discard your changes and reload it?</source>
        <translation>Otro usuario ha cambiado este registro desde que usted lo leyó.<byte value="xd"/>
¿Descartar sus cambios y volver a cargarlo?</translation>
    </message>
    <message>
        <source>Another user has deleted this record since you read it.<byte value="xd"/>
Discard your changes?</source>
        <translation>Otro usuario ha borrado este registro desde que usted lo leyó.<byte value="xd"/>
¿Descartar sus cambios?</translation>
    </message>
</context>
<context>
    <name>DBRecordCountLabel</name>
    <message>
        <source>Disabled</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>%1 Records</source>
        <translation>%1 registros</translation>
    </message>
</context>
<context>
    <name>DbClient</name>
    <message>
        <source>The client is not connected.</source>
        <translation>El cliente no está conectado.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a database name.</source>
        <translation>&quot;%1&quot; no puede ser un nombre de base de datos.</translation>
    </message>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>No se puede crear la carpeta %1.</translation>
    </message>
    <message>
        <source>The server at %1 is &quot;%2&quot;, not &quot;%3&quot;.</source>
        <translation>El servidor en %1 es &quot;%2&quot;, no &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>Cannot create database %1: %2</source>
        <translation>No se puede crear la base de datos %1: %2</translation>
    </message>
    <message>
        <source>The server has no database %1.</source>
        <translation>El servidor no tiene ninguna base de datos %1.</translation>
    </message>
</context>
<context>
    <name>DbConnection</name>
    <message>
        <source>The library is read-only: the server takes no changes (a standby, or a database set read-only).</source>
        <translation>La biblioteca es de solo lectura: el servidor no acepta cambios (un servidor de reserva, o una base de datos de solo lectura).</translation>
    </message>
    <message>
        <source>You may not change the library: ask the music director.</source>
        <translation>No puede cambiar la biblioteca: consulte al director musical.</translation>
    </message>
    <message>
        <source>You may not change the library: ask the music director (the server says: %1).</source>
        <translation>No puede cambiar la biblioteca: consulte al director musical (el servidor dice: %1).</translation>
    </message>
    <message>
        <source>The connection to the database server was lost.</source>
        <translation>Se perdió la conexión con el servidor de base de datos.</translation>
    </message>
    <message>
        <source>The database file %1 does not exist.</source>
        <translation>El archivo de base de datos %1 no existe.</translation>
    </message>
    <message>
        <source>Cannot open the database file %1: %2</source>
        <translation>No se puede abrir el archivo de base de datos %1: %2</translation>
    </message>
    <message>
        <source>Cannot connect to database %1 on %2: %3</source>
        <translation>No se puede conectar con la base de datos %1 en %2: %3</translation>
    </message>
</context>
<context>
    <name>DbDatabase</name>
    <message>
        <source>The database %1 could not be brought up to date: %2</source>
        <translation>No se pudo actualizar la base de datos %1: %2</translation>
    </message>
</context>
<context>
    <name>DbHistory</name>
    <message>
        <source>This change has no earlier values to go back to.</source>
        <translation>Este cambio no tiene valores anteriores a los que volver.</translation>
    </message>
</context>
<context>
    <name>DbRoles</name>
    <message>
        <source>Signed in as %1: read only</source>
        <translation>Conectado como %1: solo lectura</translation>
    </message>
    <message>
        <source>Signed in as %1: editor: import and maintenance are off</source>
        <translation>Conectado como %1: editor: importación y mantenimiento desactivados</translation>
    </message>
</context>
<context>
    <name>DbRunLock</name>
    <message>
        <source>The database %1 is not open.</source>
        <translation>La base de datos %1 no está abierta.</translation>
    </message>
    <message>
        <source>The library is busy: another run is changing it. Nothing was changed; try again when that run has ended.</source>
        <translation>La biblioteca está ocupada: otra ejecución la está cambiando. No se ha cambiado nada; inténtelo de nuevo cuando esa ejecución haya terminado.</translation>
    </message>
    <message>
        <source>The library is busy: %1 is changing it. Nothing was changed; try again when that run has ended.</source>
        <translation>La biblioteca está ocupada: %1 la está cambiando. No se ha cambiado nada; inténtelo de nuevo cuando esa ejecución haya terminado.</translation>
    </message>
</context>
<context>
    <name>DbSession</name>
    <message>
        <source>The session is not active.</source>
        <translation>La sesión no está activa.</translation>
    </message>
</context>
<context>
    <name>DbTable</name>
    <message>
        <source>Table %1 is not open.</source>
        <translation>La tabla %1 no está abierta.</translation>
    </message>
    <message>
        <source>Database %1 is not open.</source>
        <translation>La base de datos %1 no está abierta.</translation>
    </message>
    <message>
        <source>The record was changed by another user since it was read; refresh it and edit it again.</source>
        <translation>Otro usuario cambió el registro desde que se leyó; actualícelo y vuelva a editarlo.</translation>
    </message>
    <message>
        <source>The record was deleted by another user.</source>
        <translation>Otro usuario borró el registro.</translation>
    </message>
    <message>
        <source>The record was changed by another user since it was read; refresh it before deleting it.</source>
        <translation>Otro usuario cambió el registro desde que se leyó; actualícelo antes de borrarlo.</translation>
    </message>
    <message>
        <source>The record was already deleted by another user.</source>
        <translation>Otro usuario ya borró el registro.</translation>
    </message>
    <message>
        <source>Table %1 has no index %2.</source>
        <translation>La tabla %1 no tiene ningún índice %2.</translation>
    </message>
    <message>
        <source>Table %1 has no index on %2.</source>
        <translation>La tabla %1 no tiene ningún índice sobre %2.</translation>
    </message>
    <message>
        <source>Table %1 is not known to this program.</source>
        <translation>Este programa no conoce la tabla %1.</translation>
    </message>
    <message>
        <source>Table %1 does not exist in database %2.</source>
        <translation>La tabla %1 no existe en la base de datos %2.</translation>
    </message>
    <message>
        <source>Table %1 has no field %2.</source>
        <translation>La tabla %1 no tiene ningún campo %2.</translation>
    </message>
    <message>
        <source>Table %1 is not in edit or insert mode.</source>
        <translation>La tabla %1 no está en modo de edición ni de inserción.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid date for field %2.</source>
        <translation>&quot;%1&quot; no es una fecha válida para el campo %2.</translation>
    </message>
    <message>
        <source>Table %1 has no index for this key.</source>
        <translation>La tabla %1 no tiene ningún índice para esta clave.</translation>
    </message>
    <message>
        <source>The bookmarked record no longer exists.</source>
        <translation>El registro marcado ya no existe.</translation>
    </message>
    <message>
        <source>Table %1 has no record to edit.</source>
        <translation>La tabla %1 no tiene ningún registro que editar.</translation>
    </message>
    <message>
        <source>The record is no longer the current one of table %1.</source>
        <translation>El registro ya no es el actual de la tabla %1.</translation>
    </message>
    <message>
        <source>Table %1 has no record to delete.</source>
        <translation>La tabla %1 no tiene ningún registro que borrar.</translation>
    </message>
    <message>
        <source>Duplicate key: another record of table %1 already has this %2 (index %3).</source>
        <translation>Clave duplicada: otro registro de la tabla %1 ya tiene este valor de %2 (índice %3).</translation>
    </message>
    <message>
        <source>Duplicate key in table %1.</source>
        <translation>Clave duplicada en la tabla %1.</translation>
    </message>
</context>
<context>
    <name>DelimitedTextReader</name>
    <message>
        <source>The quoted value that starts on line %1 of %2 is never closed.</source>
        <translation>El valor entre comillas que empieza en la línea %1 de %2 nunca se cierra.</translation>
    </message>
    <message>
        <source>%1 holds a zero byte on line %2; it is not comma- or tab-separated text.</source>
        <translation>%1 contiene un byte cero en la línea %2; no es texto separado por comas o tabulaciones.</translation>
    </message>
    <message>
        <source>The record on line %1 of %2 is longer than 1 MB; it is not comma- or tab-separated text.</source>
        <translation>El registro de la línea %1 de %2 supera 1 MB; no es texto separado por comas o tabulaciones.</translation>
    </message>
</context>
<context>
    <name>FailoverStatus</name>
    <message>
        <source>Disconnected from: </source>
        <translation>Desconectado de: </translation>
    </message>
    <message>
        <source> - reconnecting...</source>
        <translation> - reconectando...</translation>
    </message>
    <message>
        <source>Disconnected from: %1 - reconnecting (attempt %2 failed, next in %3 s)</source>
        <translation>Desconectado de: %1 - reconectando (intento %2 fallido, el próximo en %3 s)</translation>
    </message>
    <message>
        <source>Connected to: </source>
        <translation>Conectado a: </translation>
    </message>
    <message>
        <source> (read-only: only a standby answers; editing, import and maintenance are off)</source>
        <translation> (solo lectura: solo responde un servidor de reserva; edición, importación y mantenimiento desactivados)</translation>
    </message>
</context>
<context>
    <name>GridExportDriver</name>
    <message>
        <source>Warning: Exporting this number of records [ %1 ] can result in a large file or consume large amounts of memory.<byte value="xd"/>
<byte value="xd"/>
Are you sure you want to export?<byte value="xd"/>
</source>
        <translation>Advertencia: exportar este número de registros [ %1 ] puede dar un archivo grande o consumir mucha memoria.<byte value="xd"/>
<byte value="xd"/>
¿Seguro que desea exportar?<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Exported %1 to the clipboard</source>
        <translation>%1 exportado(s) al portapapeles</translation>
    </message>
    <message>
        <source>Exported %1 to %2</source>
        <translation>%1 exportado(s) a %2</translation>
    </message>
</context>
<context>
    <name>GridExporter</name>
    <message>
        <source>The table changed while it was exported; export it again.</source>
        <translation>La tabla cambió mientras se exportaba; expórtela de nuevo.</translation>
    </message>
    <message>
        <source>There is no clipboard to copy the records to.</source>
        <translation>No hay portapapeles al que copiar los registros.</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Qvordex Database Client Help</source>
        <translation>Ayuda de Qvordex Database Client</translation>
    </message>
    <message>
        <source>Help topic</source>
        <translation>Tema de ayuda</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Help is not available&lt;/h2&gt;&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; could not be found. It belongs in the program&apos;s folder:&lt;/p&gt;&lt;p&gt;%2&lt;/p&gt;</source>
        <translation>&lt;h2&gt;La ayuda no está disponible&lt;/h2&gt;&lt;p&gt;No se encuentra el archivo de ayuda &lt;b&gt;%1&lt;/b&gt;. Debe estar en la carpeta del programa:&lt;/p&gt;&lt;p&gt;%2&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>ImportFile</name>
    <message>
        <source>%1 is not a regular file; a pipe, device, socket or folder cannot be imported.</source>
        <translation>%1 no es un archivo normal; no se puede importar una tubería, un dispositivo, un socket ni una carpeta.</translation>
    </message>
</context>
<context>
    <name>IndexSearchForm</name>
    <message>
        <source>Search by Index</source>
        <translation>Búsqueda por índice</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Búsqueda</translation>
    </message>
    <message>
        <source>Search &amp;by:</source>
        <translation>Buscar &amp;por:</translation>
    </message>
    <message>
        <source>&amp;Value:</source>
        <translation>&amp;Valor:</translation>
    </message>
    <message>
        <source>Records in index order</source>
        <translation>Registros en el orden del índice</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>LibraryHistoryCommand</name>
    <message>
        <source>Import, appended</source>
        <translation>Importación, añadida</translation>
    </message>
    <message>
        <source>Import, replaced</source>
        <translation>Importación, reemplazada</translation>
    </message>
    <message>
        <source>Emptying</source>
        <translation>Vaciado</translation>
    </message>
    <message>
        <source>Proper-casing</source>
        <translation>Mayúscula inicial</translation>
    </message>
    <message>
        <source>Upper-casing</source>
        <translation>Mayúsculas</translation>
    </message>
    <message>
        <source>Restore to before run %1</source>
        <translation>Restauración a antes de la ejecución %1</translation>
    </message>
    <message>
        <source>Committed</source>
        <translation>Confirmada</translation>
    </message>
    <message>
        <source>Rolled back</source>
        <translation>Revertida</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>Rechazadas</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>En curso</translation>
    </message>
    <message>
        <source>Interrupted</source>
        <translation>Interrumpida</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ejecución</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Who</source>
        <translation>Quién</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Leídas</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>Agregadas</translation>
    </message>
    <message>
        <source>Updated</source>
        <translation>Actualizadas</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Borradas</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Errores</translation>
    </message>
    <message>
        <source>Restorable</source>
        <translation>Restaurable</translation>
    </message>
    <message>
        <source>No, pruned</source>
        <translation>No, depurada</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Restore the library as it was before run %1?<byte value="xd"/>
The library holds %2 now and will hold %3 after the restore.<byte value="xd"/>
Undone: %4.</source>
        <translation>¿Devolver la biblioteca al estado anterior a la ejecución %1?<byte value="xd"/>
La biblioteca contiene ahora %2 y contendrá %3 después de restaurar.<byte value="xd"/>
Se deshace: %4.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Edits made in the window after run %1 are undone too.</source>
        <translation><byte value="xd"/>
También se deshacen los cambios hechos en la ventana después de la ejecución %1.</translation>
    </message>
    <message>
        <source>Restored the library as it was before run %1: %2 added, %3 updated, %4 deleted; it holds %5</source>
        <translation>Biblioteca restaurada tal como estaba antes de la ejecución %1: %2 agregadas, %3 actualizadas, %4 borradas; contiene %5</translation>
    </message>
    <message>
        <source>Whether the library was restored is in doubt: %1</source>
        <translation>No se sabe si la biblioteca se restauró: %1</translation>
    </message>
    <message>
        <source>The library was not restored: %1</source>
        <translation>La biblioteca no se restauró: %1</translation>
    </message>
    <message>
        <source>none</source>
        <comment>no runs undone</comment>
        <translation>ninguna</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>a run added to a list of runs</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>the last run of a list of runs</comment>
        <translation>%1 y %2</translation>
    </message>
    <message numerus="yes">
        <source>runs %1</source>
        <comment>%n: how many runs the list names</comment>
        <translation>
            <numerusform>ejecución %1</numerusform>
            <numerusform>ejecuciones %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LocateForm</name>
    <message>
        <source>Locate Field Value</source>
        <translation>Localizar un valor de campo</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Distinguir mayúsculas</translation>
    </message>
    <message>
        <source>Match type</source>
        <translation>Tipo de coincidencia</translation>
    </message>
    <message>
        <source>Exact match</source>
        <translation>Coincidencia exacta</translation>
    </message>
    <message>
        <source>Partial match at beginning</source>
        <translation>Coincidencia parcial al principio</translation>
    </message>
    <message>
        <source>Partial match anywhere</source>
        <translation>Coincidencia parcial en cualquier parte</translation>
    </message>
    <message>
        <source>Find &amp;First</source>
        <translation>Buscar el &amp;primero</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>Buscar el &amp;siguiente</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Field &amp;value:</source>
        <translation>&amp;Valor del campo:</translation>
    </message>
    <message>
        <source>&amp;Search in field:</source>
        <translation>Buscar en el &amp;campo:</translation>
    </message>
    <message>
        <source>Field value not found.</source>
        <translation>Valor del campo no encontrado.</translation>
    </message>
    <message>
        <source>The table is not open.</source>
        <translation>La tabla no está abierta.</translation>
    </message>
    <message>
        <source>Found: </source>
        <translation>Encontrado: </translation>
    </message>
</context>
<context>
    <name>MainWindowUi</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Import Music</source>
        <translation>&amp;Importar música</translation>
    </message>
    <message>
        <source>E&amp;mpty Music Database</source>
        <translation>&amp;Vaciar la base de datos musical</translation>
    </message>
    <message>
        <source>&amp;Export Music Data</source>
        <translation>&amp;Exportar datos musicales</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Ed&amp;it</source>
        <translation>Edic&amp;ión</translation>
    </message>
    <message>
        <source>&amp;Search for Music</source>
        <translation>&amp;Buscar música</translation>
    </message>
    <message>
        <source>&amp;Locate Music</source>
        <translation>&amp;Localizar música</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Historial...</translation>
    </message>
    <message>
        <source>The changes of the current song or category, and their revert</source>
        <translation>Los cambios de la canción o categoría actual, y cómo deshacerlos</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Preferencias</translation>
    </message>
    <message>
        <source>&amp;Maintenance</source>
        <translation>&amp;Mantenimiento</translation>
    </message>
    <message>
        <source>&amp;Proper-Case Music</source>
        <translation>Música con &amp;mayúscula inicial</translation>
    </message>
    <message>
        <source>&amp;Upper-Case Music</source>
        <translation>Música en ma&amp;yúsculas</translation>
    </message>
    <message>
        <source>&amp;Library History...</source>
        <translation>&amp;Historial de la biblioteca...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>Proper-Case &amp;Exceptions...</source>
        <translation>&amp;Excepciones de mayúscula inicial...</translation>
    </message>
    <message>
        <source>S&amp;kinned Appearance</source>
        <translation>Aspecto &amp;personalizado</translation>
    </message>
    <message>
        <source>&amp;Skins</source>
        <translation>&amp;Aspectos</translation>
    </message>
    <message>
        <source>&amp;Lavender</source>
        <translation>&amp;Lavanda</translation>
    </message>
    <message>
        <source>&amp;iTunes</source>
        <translation>&amp;iTunes</translation>
    </message>
    <message>
        <source>&amp;Cream</source>
        <translation>&amp;Crema</translation>
    </message>
    <message>
        <source>&amp;High contrast</source>
        <translation>Alto co&amp;ntraste</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;Help Contents</source>
        <translation>&amp;Contenido de la ayuda</translation>
    </message>
    <message>
        <source>&amp;Debug Event Logging</source>
        <translation>Registro de &amp;depuración</translation>
    </message>
    <message>
        <source>&amp;View Event Log</source>
        <translation>&amp;Ver registro de eventos</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>Search for a song using indexes</source>
        <translation>Buscar una canción por los índices</translation>
    </message>
    <message>
        <source>Locate a song on any info</source>
        <translation>Localizar una canción por cualquier dato</translation>
    </message>
    <message>
        <source>Application Help</source>
        <translation>Ayuda del programa</translation>
    </message>
    <message>
        <source>Context Help</source>
        <translation>Ayuda contextual</translation>
    </message>
    <message>
        <source>&amp;Cart Masks / Messages</source>
        <translation>Máscaras de &amp;cartucho / mensajes</translation>
    </message>
    <message>
        <source>Music Da&amp;ta</source>
        <translation>Datos m&amp;usicales</translation>
    </message>
</context>
<context>
    <name>MusicFileText</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>No se puede abrir el archivo «%1». %2</translation>
    </message>
</context>
<context>
    <name>MusicImportCommand</name>
    <message>
        <source>Errors occurred during import.<byte value="xd"/>
View details?</source>
        <translation>Hubo errores durante la importación.<byte value="xd"/>
¿Ver los detalles?</translation>
    </message>
    <message>
        <source>%1 was not imported; the library was left unchanged.</source>
        <translation>%1 no se importó; la biblioteca no ha cambiado.</translation>
    </message>
    <message>
        <source>Imported %1: %2 read, %3 added, %4 updated, %5 refused</source>
        <translation>%1 importado: %2 leídas, %3 añadidas, %4 actualizadas, %5 rechazadas</translation>
    </message>
    <message>
        <source>Selector Export (*.DAT)|*.dat|All Files (*.*)|*.*</source>
        <translation>Exportación de Selector (*.DAT)|*.dat|Todos los archivos (*.*)|*.*</translation>
    </message>
    <message>
        <source>Music Master (*.ASC)|*.asc|All Files (*.*)|*.*</source>
        <translation>Music Master (*.ASC)|*.asc|Todos los archivos (*.*)|*.*</translation>
    </message>
    <message>
        <source>POWERGOLD Export (*.DAT)|*.dat|All Files (*.*)|*.*</source>
        <translation>Exportación de POWERGOLD (*.DAT)|*.dat|Todos los archivos (*.*)|*.*</translation>
    </message>
    <message>
        <source>Pavtools Generic (*.ZMT)|*.zmt|All Files (*.*)|*.*</source>
        <translation>Pavtools Generic (*.ZMT)|*.zmt|Todos los archivos (*.*)|*.*</translation>
    </message>
    <message>
        <source>Text Files (*.CSV;*.TSV;*.TXT)|*.csv;*.tsv;*.txt|All Files (*.*)|*.*</source>
        <translation>Archivos de texto (*.CSV;*.TSV;*.TXT)|*.csv;*.tsv;*.txt|Todos los archivos (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>MusicMaintenanceCommands</name>
    <message>
        <source>Are you sure you want to delete all music records?</source>
        <translation>¿Seguro que desea borrar todos los registros musicales?</translation>
    </message>
    <message>
        <source>Unable to empty the database.</source>
        <translation>No se puede vaciar la base de datos.</translation>
    </message>
    <message>
        <source>Proper-case all song title and artist information?</source>
        <translation>¿Poner mayúscula inicial en todos los títulos y artistas?</translation>
    </message>
    <message>
        <source>UPPERCASE all song title and artist information?</source>
        <translation>¿Poner en MAYÚSCULAS todos los títulos y artistas?</translation>
    </message>
    <message>
        <source>Errors occurred.<byte value="xd"/>
View details?</source>
        <translation>Hubo errores.<byte value="xd"/>
¿Ver los detalles?</translation>
    </message>
</context>
<context>
    <name>MusicPage</name>
    <message>
        <source>Click on column headers to sort</source>
        <translation>Pulse en los encabezados de columna para ordenar</translation>
    </message>
    <message>
        <source>Move to first record</source>
        <translation>Ir al primer registro</translation>
    </message>
    <message>
        <source>Move backward 10 records</source>
        <translation>Retroceder 10 registros</translation>
    </message>
    <message>
        <source>Move to prior record</source>
        <translation>Ir al registro anterior</translation>
    </message>
    <message>
        <source>Move to next record</source>
        <translation>Ir al registro siguiente</translation>
    </message>
    <message>
        <source>Move forward 10 records</source>
        <translation>Avanzar 10 registros</translation>
    </message>
    <message>
        <source>Move to last record</source>
        <translation>Ir al último registro</translation>
    </message>
    <message>
        <source>Insert new record</source>
        <translation>Insertar un registro nuevo</translation>
    </message>
    <message>
        <source>Delete current record</source>
        <translation>Borrar el registro actual</translation>
    </message>
    <message>
        <source>Edit current record</source>
        <translation>Editar el registro actual</translation>
    </message>
    <message>
        <source>Post changes of current record</source>
        <translation>Guardar los cambios del registro actual</translation>
    </message>
    <message>
        <source>Cancel changes made to current record</source>
        <translation>Cancelar los cambios del registro actual</translation>
    </message>
    <message>
        <source>Refresh the contents of the dataset</source>
        <translation>Actualizar el contenido de los datos</translation>
    </message>
    <message>
        <source>Bookmark current record</source>
        <translation>Marcar el registro actual</translation>
    </message>
    <message>
        <source>Go back to saved bookmark</source>
        <translation>Volver al marcador guardado</translation>
    </message>
    <message>
        <source>Music library</source>
        <translation>Biblioteca musical</translation>
    </message>
    <message>
        <source>Sort order</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>&amp;Select Fields to Display</source>
        <translation>&amp;Seleccionar campos a mostrar</translation>
    </message>
    <message>
        <source>&amp;Export Data</source>
        <translation>&amp;Exportar datos</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Historial...</translation>
    </message>
    <message>
        <source>Delete record?</source>
        <translation>¿Borrar el registro?</translation>
    </message>
    <message>
        <source> Music Record Information </source>
        <translation> Información del registro musical </translation>
    </message>
    <message>
        <source>Cart number - must be unique</source>
        <translation>Número de cartucho - debe ser único</translation>
    </message>
    <message>
        <source>The title of the song - max 70 characters</source>
        <translation>El título de la canción - 70 caracteres como máximo</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Artista</translation>
    </message>
    <message>
        <source>The artist for the song - max 70 characters</source>
        <translation>El artista de la canción - 70 caracteres como máximo</translation>
    </message>
    <message>
        <source>A note of your choosing - max 70 characters</source>
        <translation>Una nota a su elección - 70 caracteres como máximo</translation>
    </message>
    <message>
        <source>Cart Number</source>
        <translation>Número de cartucho</translation>
    </message>
    <message>
        <source>Song Title</source>
        <translation>Título de la canción</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Varios</translation>
    </message>
    <message>
        <source>There is no connection to the database.</source>
        <translation>No hay conexión con la base de datos.</translation>
    </message>
    <message>
        <source>Columns cannot be retrieved because the table is inactive.</source>
        <translation>No se pueden leer las columnas porque la tabla está inactiva.</translation>
    </message>
</context>
<context>
    <name>MusicRunFeedback</name>
    <message>
        <source>1 song</source>
        <translation>1 canción</translation>
    </message>
    <message>
        <source>%1 songs</source>
        <translation>%1 canciones</translation>
    </message>
</context>
<context>
    <name>MusicRunWindowFeedback</name>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Do you want to append the imported data?</source>
        <translation>¿Desea añadir los datos importados?</translation>
    </message>
    <message>
        <source>No replaces the library with the songs of the file.</source>
        <translation>No reemplaza la biblioteca por las canciones del archivo.</translation>
    </message>
    <message>
        <source>The imported file holds %1; the library holds %2.<byte value="xd"/>
Replace the library with the %1?</source>
        <translation>El archivo importado contiene %1; la biblioteca contiene %2.<byte value="xd"/>
¿Reemplazar la biblioteca por las %1?</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>Cannot write to %1. %2</source>
        <translation>No se puede escribir en %1. %2</translation>
    </message>
    <message>
        <source>Cannot create file %1. %2</source>
        <translation>No se puede crear el archivo %1. %2</translation>
    </message>
    <message>
        <source>Cannot write file %1. %2</source>
        <translation>No se puede escribir el archivo %1. %2</translation>
    </message>
</context>
<context>
    <name>TDMQXClient</name>
    <message>
        <source>Cart Number</source>
        <translation>Número de cartucho</translation>
    </message>
    <message>
        <source>Song Title</source>
        <translation>Título de la canción</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Artista</translation>
    </message>
</context>
<context>
    <name>TMessageForm</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Abortar</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Reintentar</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorar</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Todos</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>No a to&amp;dos</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Sí a tod&amp;os</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
</context>
<context>
    <name>TProgressForm</name>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
</context>
<context>
    <name>TSongFile</name>
    <message>
        <source>File &quot;%1&quot; is too large.</source>
        <translation>El archivo «%1» es demasiado grande.</translation>
    </message>
</context>
<context>
    <name>TextColumnMap</name>
    <message>
        <source>The column map gives %1 column %2, but the first line of %3 has %4 columns.</source>
        <translation>El mapa de columnas da a %1 la columna %2, pero la primera línea de %3 tiene %4 columnas.</translation>
    </message>
    <message>
        <source>The column map gives %1 the heading &quot;%2&quot;, but %3 has no heading line.</source>
        <translation>El mapa de columnas da a %1 el encabezado «%2», pero %3 no tiene línea de encabezados.</translation>
    </message>
    <message>
        <source>The column map gives %1 the heading &quot;%2&quot;, which the heading line of %3 does not have.</source>
        <translation>El mapa de columnas da a %1 el encabezado «%2», que la línea de encabezados de %3 no tiene.</translation>
    </message>
</context>
<context>
    <name>TextImportPreview</name>
    <message>
        <source>Refused: no cart number</source>
        <translation>Rechazada: sin número de cartucho</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Advertencia: %1</translation>
    </message>
    <message>
        <source>Duplicate of line %1</source>
        <translation>Duplicado de la línea %1</translation>
    </message>
    <message>
        <source>Cut: %1</source>
        <translation>Recortado: %1</translation>
    </message>
</context>
<context>
    <name>TextSongTable</name>
    <message>
        <source>No column of %1 is named %2; give the column map.</source>
        <translation>Ninguna columna de %1 se llama %2; indique el mapa de columnas.</translation>
    </message>
</context>
<context>
    <name>TffMusicImportClass</name>
    <message>
        <source>The library cannot be written: %1</source>
        <translation>No se puede escribir en la biblioteca: %1</translation>
    </message>
    <message>
        <source>Importing music: %1 records to import.</source>
        <translation>Importando música: %1 registros por importar.</translation>
    </message>
    <message>
        <source>Counting music records to import.</source>
        <translation>Contando los registros musicales por importar.</translation>
    </message>
    <message>
        <source>Reading the file to import.</source>
        <translation>Leyendo el archivo por importar.</translation>
    </message>
    <message>
        <source>Deleting music. %1 records to process.</source>
        <translation>Borrando música. %1 registros por procesar.</translation>
    </message>
    <message>
        <source>Proper-casing music. %1 records to process.</source>
        <translation>Poniendo mayúscula inicial. %1 registros por procesar.</translation>
    </message>
    <message>
        <source>Upper-casing music. %1 records to process.</source>
        <translation>Poniendo en mayúsculas. %1 registros por procesar.</translation>
    </message>
    <message>
        <source>Restoring the library as it was before run %1.</source>
        <translation>Restaurando la biblioteca tal como estaba antes de la ejecución %1.</translation>
    </message>
    <message>
        <source>Unable to save the import log %1: %2</source>
        <translation>No se puede guardar el registro de importación %1: %2</translation>
    </message>
</context>
<context>
    <name>TfrmAboutDX</name>
    <message>
        <source>Version:</source>
        <translation>Versión:</translation>
    </message>
    <message>
        <source> System Information </source>
        <translation> Información del sistema </translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Expandir todo</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Contraer todo</translation>
    </message>
    <message>
        <source>Save Info to File</source>
        <translation>Guardar la información en un archivo</translation>
    </message>
    <message>
        <source>Print Info (Default Printer)</source>
        <translation>Imprimir la información (impresora predeterminada)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Save Application Info</source>
        <translation>Guardar la información del programa</translation>
    </message>
    <message>
        <source>Text File (*.TXT)</source>
        <translation>Archivo de texto (*.TXT)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Todos los archivos (*.*)</translation>
    </message>
    <message>
        <source>About </source>
        <translation>Acerca de </translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Unable to save the file.
<byte value="xd"/>Filename: </source>
        <translation>No se puede guardar el archivo.
<byte value="xd"/>Nombre del archivo: </translation>
    </message>
    <message>
        <source>%1 pages printed</source>
        <translation>%1 páginas impresas</translation>
    </message>
    <message>
        <source>Operating System</source>
        <translation>Sistema operativo</translation>
    </message>
    <message>
        <source>Memory Information</source>
        <translation>Memoria</translation>
    </message>
    <message>
        <source>Display Information</source>
        <translation>Pantalla</translation>
    </message>
    <message>
        <source>Processor Information</source>
        <translation>Procesador</translation>
    </message>
</context>
<context>
    <name>TfrmFieldList</name>
    <message>
        <source>Fields to Display</source>
        <translation>Campos a mostrar</translation>
    </message>
    <message>
        <source>&quot;Checked&quot; fields will be displayed</source>
        <translation>Se mostrarán los campos «marcados»</translation>
    </message>
    <message>
        <source>Select All Fields</source>
        <translation>Marcar todos los campos</translation>
    </message>
    <message>
        <source>De-select (uncheck) All Fields</source>
        <translation>Desmarcar todos los campos</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>TfrmGenericSplash</name>
    <message>
        <source>Program Starting</source>
        <translation>Inicio del programa</translation>
    </message>
</context>
<context>
    <name>TfrmHistory</name>
    <message>
        <source>History of </source>
        <translation>Historial de </translation>
    </message>
    <message>
        <source>&amp;Changes, newest first:</source>
        <translation>&amp;Cambios, los más recientes primero:</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Cambios</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Cuándo</translation>
    </message>
    <message>
        <source>Who</source>
        <translation>Quién</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Acción</translation>
    </message>
    <message>
        <source>Old values</source>
        <translation>Valores anteriores</translation>
    </message>
    <message>
        <source>New values</source>
        <translation>Valores nuevos</translation>
    </message>
    <message>
        <source>&amp;Revert</source>
        <translation>&amp;Revertir</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Revertir</translation>
    </message>
    <message>
        <source>Put the old values of the chosen change back</source>
        <translation>Restablecer los valores anteriores del cambio elegido</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>C&amp;errar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TfrmIPGridExport</name>
    <message>
        <source>Data Export Settings</source>
        <translation>Ajustes de exportación de datos</translation>
    </message>
    <message>
        <source> Select Export Type </source>
        <translation> Tipo de exportación </translation>
    </message>
    <message>
        <source>Select export type</source>
        <translation>Elegir el tipo de exportación</translation>
    </message>
    <message>
        <source>File Name:</source>
        <translation>Nombre del archivo:</translation>
    </message>
    <message>
        <source>Name of file to export to</source>
        <translation>Nombre del archivo de destino</translation>
    </message>
    <message>
        <source>Select file name</source>
        <translation>Elegir el nombre del archivo</translation>
    </message>
    <message>
        <source>Report Title</source>
        <translation>Título del informe</translation>
    </message>
    <message>
        <source>Report title (optional)</source>
        <translation>Título del informe (opcional)</translation>
    </message>
    <message>
        <source>Export Title to File</source>
        <translation>Exportar el título al archivo</translation>
    </message>
    <message>
        <source>Check to export Report Title</source>
        <translation>Marcar para exportar el título del informe</translation>
    </message>
    <message>
        <source>Export Column Headings to File</source>
        <translation>Exportar los encabezados de columna al archivo</translation>
    </message>
    <message>
        <source>Check to export column headings</source>
        <translation>Marcar para exportar los encabezados de columna</translation>
    </message>
    <message>
        <source>Export Record Numbers to File</source>
        <translation>Exportar los números de registro al archivo</translation>
    </message>
    <message>
        <source>Check to export record numbers</source>
        <translation>Marcar para exportar los números de registro</translation>
    </message>
    <message>
        <source>Alternate Row Colors (HTML Only)</source>
        <translation>Colores de fila alternos (solo HTML)</translation>
    </message>
    <message>
        <source>Check to enable alternate row colors</source>
        <translation>Marcar para alternar los colores de las filas</translation>
    </message>
    <message>
        <source>Transparent Grid (HTML Only)</source>
        <translation>Cuadrícula transparente (solo HTML)</translation>
    </message>
    <message>
        <source>Check to make grid lines transparent</source>
        <translation>Marcar para que las líneas de la cuadrícula sean transparentes</translation>
    </message>
    <message>
        <source>No Grid Lines (HTML Only)</source>
        <translation>Sin líneas de cuadrícula (solo HTML)</translation>
    </message>
    <message>
        <source> Copy to Clipboard </source>
        <translation> Copiar al portapapeles </translation>
    </message>
    <message>
        <source>Do not export, just copy records to clipboard</source>
        <translation>No exportar, solo copiar los registros al portapapeles</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>You must select an export file type</source>
        <translation>Elija un tipo de archivo de exportación</translation>
    </message>
    <message>
        <source>You must enter a valid file name</source>
        <translation>Escriba un nombre de archivo válido</translation>
    </message>
</context>
<context>
    <name>TfrmLibraryHistory</name>
    <message>
        <source>Library History</source>
        <translation>Historial de la biblioteca</translation>
    </message>
    <message>
        <source>Runs on the &amp;library, newest first:</source>
        <translation>Ejecuciones sobre la &amp;biblioteca, las más recientes primero:</translation>
    </message>
    <message>
        <source>Runs on the library</source>
        <translation>Ejecuciones sobre la biblioteca</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restaurar</translation>
    </message>
    <message>
        <source>Put the library back as it was before the selected run</source>
        <translation>Devolver la biblioteca al estado anterior a la ejecución elegida</translation>
    </message>
    <message>
        <source>Re&amp;fresh</source>
        <translation>Ac&amp;tualizar</translation>
    </message>
    <message>
        <source>Read the list of runs again</source>
        <translation>Volver a leer la lista de ejecuciones</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
<context>
    <name>TfrmLogView</name>
    <message>
        <source>Event log</source>
        <translation>Registro de eventos</translation>
    </message>
    <message>
        <source>Save Log File As</source>
        <translation>Guardar el registro como</translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation>Archivo de texto (*.txt)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Todos los archivos (*.*)</translation>
    </message>
    <message>
        <source>&amp;Search for:</source>
        <translation>&amp;Buscar:</translation>
    </message>
    <message>
        <source>&amp;Global Search</source>
        <translation>Búsqueda &amp;global</translation>
    </message>
    <message>
        <source>&amp;Backword Search</source>
        <translation>Búsqueda hacia &amp;atrás</translation>
    </message>
    <message>
        <source>C&amp;ase Sensitive</source>
        <translation>Distinguir &amp;mayúsculas</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Encontrar</translation>
    </message>
    <message>
        <source>Found at Line: 00000 Col: 000</source>
        <translation>Encontrado en línea: 00000 col.: 000</translation>
    </message>
    <message>
        <source>&amp;Enable Search</source>
        <translation>Activar bús&amp;queda</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Close this dialog</source>
        <translation>Cerrar esta ventana</translation>
    </message>
    <message>
        <source>Refresh from Disk</source>
        <translation>Volver a leer del disco</translation>
    </message>
    <message>
        <source>Save Log File As ...</source>
        <translation>Guardar el registro como ...</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Enter text to search for</source>
        <translation>Escriba el texto que busca</translation>
    </message>
    <message>
        <source>Found at Line: %1 Col: %2</source>
        <translation>Encontrado en línea: %1 col.: %2</translation>
    </message>
    <message>
        <source>Text not found!</source>
        <translation>¡Texto no encontrado!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Unable to load file </source>
        <translation>No se puede cargar el archivo </translation>
    </message>
    <message>
        <source>Source file %1 does not exist.</source>
        <translation>El archivo de origen %1 no existe.</translation>
    </message>
    <message>
        <source>Copy of %1 to 
%2 failed.
[Error Code: %3]</source>
        <translation>La copia de %1 a 
%2 ha fallado.
[Código de error: %3]</translation>
    </message>
    <message>
        <source>View Event Log: </source>
        <translation>Registro de eventos: </translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Qvordex Database Client</source>
        <translation>Qvordex Database Client</translation>
    </message>
    <message>
        <source>Select Music File to Import</source>
        <translation>Elegir el archivo musical a importar</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*</source>
        <translation>Todos los archivos (*.*)|*.*</translation>
    </message>
    <message>
        <source>Unable to create datamodule.</source>
        <translation>No se puede crear el módulo de datos.</translation>
    </message>
    <message>
        <source>The database could not be started.</source>
        <translation>No se pudo iniciar la base de datos.</translation>
    </message>
    <message>
        <source>The connection to the remote database has been lost.<byte value="xd"/>
The program reconnects by itself as soon as the host<byte value="xd"/>
database answers again; what you typed is kept until then.</source>
        <translation>Se ha perdido la conexión con la base de datos remota.<byte value="xd"/>
El programa se reconecta solo en cuanto la base de datos<byte value="xd"/>
responda de nuevo; lo que ha escrito se conserva hasta entonces.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
The changes being edited cannot be saved. Exit anyway and lose them?</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
No se pueden guardar los cambios en edición. ¿Salir de todos modos y perderlos?</translation>
    </message>
    <message>
        <source>Default Server changed.<byte value="xd"/>
Connect to </source>
        <translation>Servidor predeterminado cambiado.<byte value="xd"/>
¿Conectar con </translation>
    </message>
    <message>
        <source>qxClient Application Info</source>
        <translation>Información de la aplicación qxClient</translation>
    </message>
</context>
<context>
    <name>TfrmPrefs</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source> Database Server List </source>
        <translation> Lista de servidores de bases de datos </translation>
    </message>
    <message>
        <source>A list of available database servers</source>
        <translation>Una lista de los servidores de bases de datos disponibles</translation>
    </message>
    <message>
        <source> Default DB Server </source>
        <translation> Servidor BD predeterminado </translation>
    </message>
    <message>
        <source>Set Default</source>
        <translation>Predeterminar</translation>
    </message>
    <message>
        <source>Set selected server to be default server</source>
        <translation>Hacer del servidor elegido el predeterminado</translation>
    </message>
    <message>
        <source>Clear Default</source>
        <translation>Quitar predet.</translation>
    </message>
    <message>
        <source>Clear the default server name</source>
        <translation>Quitar el nombre del servidor predeterminado</translation>
    </message>
    <message>
        <source> DB Server List Maintenance </source>
        <translation> Mantenimiento de la lista de servidores BD </translation>
    </message>
    <message>
        <source>Add Server</source>
        <translation>Agregar servidor</translation>
    </message>
    <message>
        <source>Add a server name to the server list</source>
        <translation>Agregar un nombre de servidor a la lista</translation>
    </message>
    <message>
        <source>Edit Server</source>
        <translation>Editar servidor</translation>
    </message>
    <message>
        <source>Edit selected server name</source>
        <translation>Editar el nombre del servidor elegido</translation>
    </message>
    <message>
        <source>Delete Server</source>
        <translation>Borrar servidor</translation>
    </message>
    <message>
        <source>Delete selected server name</source>
        <translation>Borrar el nombre del servidor elegido</translation>
    </message>
    <message>
        <source>Get Srvr List</source>
        <translation>Buscar servidores</translation>
    </message>
    <message>
        <source>Retrieve a list of servers from the network</source>
        <translation>Obtener la lista de servidores de la red</translation>
    </message>
    <message>
        <source> Library History </source>
        <translation> Historial de la biblioteca </translation>
    </message>
    <message>
        <source>&amp;Runs kept for restoring:</source>
        <translation>&amp;Ejecuciones guardadas para restaurar:</translation>
    </message>
    <message>
        <source>How many of the last runs on the library can be undone</source>
        <translation>Cuántas de las últimas ejecuciones sobre la biblioteca se pueden deshacer</translation>
    </message>
    <message>
        <source>&amp;Days kept for restoring:</source>
        <translation>&amp;Días guardados para restaurar:</translation>
    </message>
    <message>
        <source>For how many days the runs on the library can be undone, however many they are (0: by runs only)</source>
        <translation>Durante cuántos días se pueden deshacer las ejecuciones sobre la biblioteca, sean cuantas sean (0: solo por ejecuciones)</translation>
    </message>
    <message>
        <source> Language </source>
        <translation> Idioma </translation>
    </message>
    <message>
        <source>The desktop&apos;s language</source>
        <translation>El idioma del escritorio</translation>
    </message>
    <message>
        <source>The language of the window from the next start</source>
        <translation>El idioma de la ventana desde el próximo inicio</translation>
    </message>
    <message>
        <source>Window language</source>
        <translation>Idioma de la ventana</translation>
    </message>
    <message>
        <source>&amp;Window language:</source>
        <translation>&amp;Idioma de la ventana:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Settings have changed. Exit without saving?</source>
        <translation>Los ajustes han cambiado. ¿Salir sin guardar?</translation>
    </message>
    <message>
        <source>Add remote server</source>
        <translation>Agregar un servidor remoto</translation>
    </message>
    <message>
        <source>Enter server address (user@example.com): </source>
        <translation>Escriba la dirección del servidor (user@example.com): </translation>
    </message>
    <message>
        <source>You must select an item in the list to edit.</source>
        <translation>Elija un elemento de la lista para editar.</translation>
    </message>
    <message>
        <source>Edit server info</source>
        <translation>Editar los datos del servidor</translation>
    </message>
    <message>
        <source>Edit server address (user@example.com): </source>
        <translation>Edite la dirección del servidor (user@example.com): </translation>
    </message>
    <message>
        <source>Unable to access database module.</source>
        <translation>No se puede acceder al módulo de base de datos.</translation>
    </message>
    <message>
        <source>There is no connection to the database.</source>
        <translation>No hay conexión con la base de datos.</translation>
    </message>
    <message>
        <source>Retrieval complete. </source>
        <translation>Búsqueda terminada. </translation>
    </message>
    <message>
        <source> servers found.</source>
        <translation> servidores encontrados.</translation>
    </message>
</context>
<context>
    <name>TfrmProperCaseExceptions</name>
    <message>
        <source>Proper-Case Exceptions</source>
        <translation>Excepciones de mayúscula inicial</translation>
    </message>
    <message>
        <source>Words that proper-casing keeps exactly as written, one a line:</source>
        <translation>Palabras que la mayúscula inicial deja tal como están escritas, una por línea:</translation>
    </message>
    <message>
        <source>For example AC/DC, ABBA, deadmau5, McCartney</source>
        <translation>Por ejemplo AC/DC, ABBA, deadmau5, McCartney</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>TfrmSelectMusicSystemCX</name>
    <message>
        <source>Music System Selection</source>
        <translation>Selección del sistema musical</translation>
    </message>
    <message>
        <source>Select Music System</source>
        <translation>Elija el sistema musical</translation>
    </message>
    <message>
        <source> Description </source>
        <translation> Descripción </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Select a Music Scheduling System.</source>
        <translation>Elija un programador musical.</translation>
    </message>
    <message>
        <source>Selector (tm) music database exported in original CCC format.</source>
        <translation>Base de datos musical de Selector (tm) exportada en el formato CCC original.</translation>
    </message>
    <message>
        <source>MusicMaster music database exported in original CCC format.</source>
        <translation>Base de datos musical de MusicMaster exportada en el formato CCC original.</translation>
    </message>
    <message>
        <source>POWERGOLD music database (SONG.DAT file).</source>
        <translation>Base de datos musical de POWERGOLD (archivo SONG.DAT).</translation>
    </message>
    <message>
        <source>A music data file created by a Pavtools utility.</source>
        <translation>Un archivo de datos musicales creado por una utilidad de Pavtools.</translation>
    </message>
    <message>
        <source>Comma-, semicolon- or tab-separated text from any scheduler or spreadsheet.</source>
        <translation>Texto separado por comas, puntos y comas o tabuladores, de cualquier programador musical u hoja de cálculo.</translation>
    </message>
</context>
<context>
    <name>TfrmTextImport</name>
    <message>
        <source>Generic Text Import - </source>
        <translation>Importación de texto genérico - </translation>
    </message>
    <message>
        <source>Found in the file</source>
        <translation>Según el archivo</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Coma</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Punto y coma</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulador</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>&amp;Separator:</source>
        <translation>&amp;Separador:</translation>
    </message>
    <message>
        <source>&amp;Encoding:</source>
        <translation>C&amp;odificación:</translation>
    </message>
    <message>
        <source>&amp;Heading line:</source>
        <translation>&amp;Línea de encabezado:</translation>
    </message>
    <message>
        <source>The first songs as they would be stored</source>
        <translation>Las primeras canciones tal como se guardarían</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>These choices are used again for files whose names match; # stands for a digit</source>
        <translation>Estas opciones se usan de nuevo para los archivos cuyo nombre coincida; # representa una cifra</translation>
    </message>
    <message>
        <source>&amp;Remember for files named:</source>
        <translation>&amp;Recordar para archivos llamados:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(ninguna)</translation>
    </message>
    <message>
        <source> The choices kept for files named %1 are used.</source>
        <translation> Se usan las opciones guardadas para los archivos llamados %1.</translation>
    </message>
    <message>
        <source>%1 songs; %2-separated %3 text, with a heading line.</source>
        <translation>%1 canciones; separador: %2, texto en %3, con línea de encabezado.</translation>
    </message>
    <message>
        <source>%1 songs; %2-separated %3 text, no heading line.</source>
        <translation>%1 canciones; separador: %2, texto en %3, sin línea de encabezado.</translation>
    </message>
    <message>
        <source>(stamp)</source>
        <translation>(sello)</translation>
    </message>
    <message>
        <source>Cut to %1 characters</source>
        <translation>Recortado a %1 caracteres</translation>
    </message>
    <message>
        <source>%1 holds UTF-16 text, which cannot be imported.</source>
        <translation>%1 contiene texto UTF-16, que no se puede importar.</translation>
    </message>
</context>
</TS>
