<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CartMaskEditor</name>
    <message>
        <source>Mask must be 4 characters long!</source>
        <translation>Le masque doit comporter 4 caractères !</translation>
    </message>
    <message>
        <source>The masks do not fit: a category holds at most 255 characters of masks, commas included. Delete a mask before adding another.</source>
        <translation>Les masques ne tiennent pas : une catégorie contient au plus 255 caractères de masques, virgules comprises. Supprimez un masque avant d&apos;en ajouter un autre.</translation>
    </message>
    <message>
        <source>No category table is open.</source>
        <translation>Aucune table de catégories n&apos;est ouverte.</translation>
    </message>
</context>
<context>
    <name>CartMasksPage</name>
    <message>
        <source>Delete record?</source>
        <translation>Supprimer l&apos;enregistrement ?</translation>
    </message>
    <message>
        <source>Cart categories</source>
        <translation>Catégories de carts</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source> Categories / Cart Masks </source>
        <translation> Catégories / masques de cart </translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>Cart category names</source>
        <translation>Noms des catégories de carts</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Historique...</translation>
    </message>
    <message>
        <source>Category Masks</source>
        <translation>Masques de la catégorie</translation>
    </message>
    <message>
        <source>Cart mask for selected category - NOTE: masks are not required if using Vaduroz extended cart info.</source>
        <translation>Masque de cart de la catégorie choisie - NOTE : les masques ne sont pas nécessaires avec les informations de cart étendues de Vaduroz.</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>A&amp;jouter</translation>
    </message>
    <message>
        <source>Add a cart mask to selected category</source>
        <translation>Ajouter un masque de cart à la catégorie choisie</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>Mod&amp;ifier</translation>
    </message>
    <message>
        <source>Edit selected cart mask</source>
        <translation>Modifier le masque de cart choisi</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>Su&amp;pprimer</translation>
    </message>
    <message>
        <source>Delete selected cart mask</source>
        <translation>Supprimer le masque de cart choisi</translation>
    </message>
    <message>
        <source> Category Messages </source>
        <translation> Messages de la catégorie </translation>
    </message>
    <message>
        <source>Message Description</source>
        <translation>Description du message</translation>
    </message>
    <message>
        <source>Message description - for identification purposes only</source>
        <translation>Description du message - pour l&apos;identifier seulement</translation>
    </message>
    <message>
        <source>Message Lines 1, 2, 3</source>
        <translation>Lignes du message 1, 2, 3</translation>
    </message>
    <message>
        <source>Line %1 of message</source>
        <translation>Ligne %1 du message</translation>
    </message>
    <message>
        <source>&amp;Beg Date</source>
        <translation>Date de dé&amp;but</translation>
    </message>
    <message>
        <source>Start date for message</source>
        <translation>Date de début du message</translation>
    </message>
    <message>
        <source>E&amp;nd Date</source>
        <translation>Date de fi&amp;n</translation>
    </message>
    <message>
        <source>End date for message</source>
        <translation>Date de fin du message</translation>
    </message>
    <message>
        <source>Add Mask for </source>
        <translation>Ajouter un masque pour </translation>
    </message>
    <message>
        <source>Enter 4-character Mask: </source>
        <translation>Entrez un masque de 4 caractères : </translation>
    </message>
    <message>
        <source>You must select a mask before editing.</source>
        <translation>Choisissez d&apos;abord un masque à modifier.</translation>
    </message>
    <message>
        <source>Change mask </source>
        <translation>Modifier le masque </translation>
    </message>
    <message>
        <source>Enter revised mask: </source>
        <translation>Entrez le masque modifié : </translation>
    </message>
    <message>
        <source>You must select a mask before attempting to delete!</source>
        <translation>Choisissez d&apos;abord un masque à supprimer !</translation>
    </message>
</context>
<context>
    <name>CartNumbersSeen</name>
    <message>
        <source>%1 is cut to %2, the cart number of line %3</source>
        <translation>%1 est coupé en %2, le numéro de cart de la ligne %3</translation>
    </message>
    <message>
        <source>%1 is the cart number of line %2, cut from %3</source>
        <translation>%1 est le numéro de cart de la ligne %2, coupé à partir de %3</translation>
    </message>
</context>
<context>
    <name>CccExportReader</name>
    <message>
        <source>Line %1 of %2 is longer than 1 MB; it is not a CCC export line.</source>
        <translation>La ligne %1 de %2 dépasse 1 Mo ; ce n&apos;est pas une ligne d&apos;export CCC.</translation>
    </message>
</context>
<context>
    <name>DBGrid</name>
    <message>
        <source>Delete record?</source>
        <translation>Supprimer l&apos;enregistrement ?</translation>
    </message>
</context>
<context>
    <name>DBNavigator</name>
    <message>
        <source>First record</source>
        <translation>Premier enregistrement</translation>
    </message>
    <message>
        <source>Prior record</source>
        <translation>Enregistrement précédent</translation>
    </message>
    <message>
        <source>Next record</source>
        <translation>Enregistrement suivant</translation>
    </message>
    <message>
        <source>Last record</source>
        <translation>Dernier enregistrement</translation>
    </message>
    <message>
        <source>Insert record</source>
        <translation>Insérer un enregistrement</translation>
    </message>
    <message>
        <source>Delete record</source>
        <translation>Supprimer l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Edit record</source>
        <translation>Modifier l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Post edit</source>
        <translation>Enregistrer la modification</translation>
    </message>
    <message>
        <source>Cancel edit</source>
        <translation>Annuler la modification</translation>
    </message>
    <message>
        <source>Refresh data</source>
        <translation>Actualiser les données</translation>
    </message>
    <message>
        <source>Prior page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Save bookmark</source>
        <translation>Poser un signet</translation>
    </message>
    <message>
        <source>Go to bookmark</source>
        <translation>Aller au signet</translation>
    </message>
    <message>
        <source>Another user has changed this record since you read it.<byte value="xd"/>
Discard your changes and reload it?</source>
        <translation>Un autre utilisateur a modifié cet enregistrement depuis que vous l&apos;avez lu.<byte value="xd"/>
Abandonner vos modifications et le recharger ?</translation>
    </message>
    <message>
        <source>Another user has deleted this record since you read it.<byte value="xd"/>
Discard your changes?</source>
        <translation>Un autre utilisateur a supprimé cet enregistrement depuis que vous l&apos;avez lu.<byte value="xd"/>
Abandonner vos modifications ?</translation>
    </message>
</context>
<context>
    <name>DBRecordCountLabel</name>
    <message>
        <source>Disabled</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>%1 Records</source>
        <translation>%1 enregistrements</translation>
    </message>
</context>
<context>
    <name>DbClient</name>
    <message>
        <source>The client is not connected.</source>
        <translation>Le client n&apos;est pas connecté.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a database name.</source>
        <translation>&quot;%1&quot; ne peut pas être un nom de base de données.</translation>
    </message>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>Impossible de créer le dossier %1.</translation>
    </message>
    <message>
        <source>The server at %1 is &quot;%2&quot;, not &quot;%3&quot;.</source>
        <translation>Le serveur à l&apos;adresse %1 est &quot;%2&quot;, et non &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>Cannot create database %1: %2</source>
        <translation>Impossible de créer la base de données %1 : %2</translation>
    </message>
    <message>
        <source>The server has no database %1.</source>
        <translation>Le serveur n&apos;a pas de base de données %1.</translation>
    </message>
</context>
<context>
    <name>DbConnection</name>
    <message>
        <source>The library is read-only: the server takes no changes (a standby, or a database set read-only).</source>
        <translation>La bibliothèque est en lecture seule : le serveur n&apos;accepte aucune modification (un serveur de secours, ou une base de données en lecture seule).</translation>
    </message>
    <message>
        <source>You may not change the library: ask the music director.</source>
        <translation>Vous ne pouvez pas modifier la bibliothèque : adressez-vous au directeur musical.</translation>
    </message>
    <message>
        <source>You may not change the library: ask the music director (the server says: %1).</source>
        <translation>Vous ne pouvez pas modifier la bibliothèque : adressez-vous au directeur musical (le serveur indique : %1).</translation>
    </message>
    <message>
        <source>The connection to the database server was lost.</source>
        <translation>La connexion au serveur de base de données a été perdue.</translation>
    </message>
    <message>
        <source>The database file %1 does not exist.</source>
        <translation>Le fichier de base de données %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Cannot open the database file %1: %2</source>
        <translation>Impossible d&apos;ouvrir le fichier de base de données %1 : %2</translation>
    </message>
    <message>
        <source>Cannot connect to database %1 on %2: %3</source>
        <translation>Impossible de se connecter à la base de données %1 sur %2 : %3</translation>
    </message>
</context>
<context>
    <name>DbDatabase</name>
    <message>
        <source>The database %1 could not be brought up to date: %2</source>
        <translation>La base de données %1 n&apos;a pas pu être mise à jour : %2</translation>
    </message>
</context>
<context>
    <name>DbHistory</name>
    <message>
        <source>This change has no earlier values to go back to.</source>
        <translation>Cette modification n&apos;a pas de valeurs antérieures auxquelles revenir.</translation>
    </message>
</context>
<context>
    <name>DbRoles</name>
    <message>
        <source>Signed in as %1: read only</source>
        <translation>Connecté en tant que %1 : lecture seule</translation>
    </message>
    <message>
        <source>Signed in as %1: editor: import and maintenance are off</source>
        <translation>Connecté en tant que %1 : éditeur : import et maintenance désactivés</translation>
    </message>
</context>
<context>
    <name>DbRunLock</name>
    <message>
        <source>The database %1 is not open.</source>
        <translation>La base de données %1 n&apos;est pas ouverte.</translation>
    </message>
    <message>
        <source>The library is busy: another run is changing it. Nothing was changed; try again when that run has ended.</source>
        <translation>La bibliothèque est occupée : une autre exécution la modifie. Rien n&apos;a été modifié ; réessayez quand cette exécution sera terminée.</translation>
    </message>
    <message>
        <source>The library is busy: %1 is changing it. Nothing was changed; try again when that run has ended.</source>
        <translation>La bibliothèque est occupée : %1 la modifie. Rien n&apos;a été modifié ; réessayez quand cette exécution sera terminée.</translation>
    </message>
</context>
<context>
    <name>DbSession</name>
    <message>
        <source>The session is not active.</source>
        <translation>La session n&apos;est pas active.</translation>
    </message>
</context>
<context>
    <name>DbTable</name>
    <message>
        <source>Table %1 is not open.</source>
        <translation>La table %1 n&apos;est pas ouverte.</translation>
    </message>
    <message>
        <source>Database %1 is not open.</source>
        <translation>La base de données %1 n&apos;est pas ouverte.</translation>
    </message>
    <message>
        <source>The record was changed by another user since it was read; refresh it and edit it again.</source>
        <translation>L&apos;enregistrement a été modifié par un autre utilisateur depuis sa lecture ; actualisez-le et modifiez-le à nouveau.</translation>
    </message>
    <message>
        <source>The record was deleted by another user.</source>
        <translation>L&apos;enregistrement a été supprimé par un autre utilisateur.</translation>
    </message>
    <message>
        <source>The record was changed by another user since it was read; refresh it before deleting it.</source>
        <translation>L&apos;enregistrement a été modifié par un autre utilisateur depuis sa lecture ; actualisez-le avant de le supprimer.</translation>
    </message>
    <message>
        <source>The record was already deleted by another user.</source>
        <translation>L&apos;enregistrement a déjà été supprimé par un autre utilisateur.</translation>
    </message>
    <message>
        <source>Table %1 has no index %2.</source>
        <translation>La table %1 n&apos;a pas d&apos;index %2.</translation>
    </message>
    <message>
        <source>Table %1 has no index on %2.</source>
        <translation>La table %1 n&apos;a pas d&apos;index sur %2.</translation>
    </message>
    <message>
        <source>Table %1 is not known to this program.</source>
        <translation>La table %1 est inconnue de ce programme.</translation>
    </message>
    <message>
        <source>Table %1 does not exist in database %2.</source>
        <translation>La table %1 n&apos;existe pas dans la base de données %2.</translation>
    </message>
    <message>
        <source>Table %1 has no field %2.</source>
        <translation>La table %1 n&apos;a pas de champ %2.</translation>
    </message>
    <message>
        <source>Table %1 is not in edit or insert mode.</source>
        <translation>La table %1 n&apos;est ni en mode modification ni en mode insertion.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid date for field %2.</source>
        <translation>&quot;%1&quot; n&apos;est pas une date valide pour le champ %2.</translation>
    </message>
    <message>
        <source>Table %1 has no index for this key.</source>
        <translation>La table %1 n&apos;a pas d&apos;index pour cette clé.</translation>
    </message>
    <message>
        <source>The bookmarked record no longer exists.</source>
        <translation>L&apos;enregistrement marqué n&apos;existe plus.</translation>
    </message>
    <message>
        <source>Table %1 has no record to edit.</source>
        <translation>La table %1 n&apos;a pas d&apos;enregistrement à modifier.</translation>
    </message>
    <message>
        <source>The record is no longer the current one of table %1.</source>
        <translation>L&apos;enregistrement n&apos;est plus l&apos;enregistrement courant de la table %1.</translation>
    </message>
    <message>
        <source>Table %1 has no record to delete.</source>
        <translation>La table %1 n&apos;a pas d&apos;enregistrement à supprimer.</translation>
    </message>
    <message>
        <source>Duplicate key: another record of table %1 already has this %2 (index %3).</source>
        <translation>Clé en double : un autre enregistrement de la table %1 a déjà cette valeur de %2 (index %3).</translation>
    </message>
    <message>
        <source>Duplicate key in table %1.</source>
        <translation>Clé en double dans la table %1.</translation>
    </message>
</context>
<context>
    <name>DelimitedTextReader</name>
    <message>
        <source>The quoted value that starts on line %1 of %2 is never closed.</source>
        <translation>La valeur entre guillemets qui commence à la ligne %1 de %2 n&apos;est jamais fermée.</translation>
    </message>
    <message>
        <source>%1 holds a zero byte on line %2; it is not comma- or tab-separated text.</source>
        <translation>%1 contient un octet nul à la ligne %2 ; ce n&apos;est pas du texte séparé par des virgules ou des tabulations.</translation>
    </message>
    <message>
        <source>The record on line %1 of %2 is longer than 1 MB; it is not comma- or tab-separated text.</source>
        <translation>L&apos;enregistrement de la ligne %1 de %2 dépasse 1 Mo ; ce n&apos;est pas du texte séparé par des virgules ou des tabulations.</translation>
    </message>
</context>
<context>
    <name>FailoverStatus</name>
    <message>
        <source>Disconnected from: </source>
        <translation>Déconnecté de : </translation>
    </message>
    <message>
        <source> - reconnecting...</source>
        <translation> - reconnexion...</translation>
    </message>
    <message>
        <source>Disconnected from: %1 - reconnecting (attempt %2 failed, next in %3 s)</source>
        <translation>Déconnecté de : %1 - reconnexion (essai %2 échoué, prochain dans %3 s)</translation>
    </message>
    <message>
        <source>Connected to: </source>
        <translation>Connecté à : </translation>
    </message>
    <message>
        <source> (read-only: only a standby answers; editing, import and maintenance are off)</source>
        <translation> (lecture seule : seul un serveur de secours répond ; modification, import et maintenance sont coupés)</translation>
    </message>
</context>
<context>
    <name>GridExportDriver</name>
    <message>
        <source>Warning: Exporting this number of records [ %1 ] can result in a large file or consume large amounts of memory.<byte value="xd"/>
<byte value="xd"/>
Are you sure you want to export?<byte value="xd"/>
</source>
        <translation>Avertissement : exporter ce nombre d&apos;enregistrements [ %1 ] peut donner un gros fichier ou occuper beaucoup de mémoire.<byte value="xd"/>
<byte value="xd"/>
Voulez-vous vraiment exporter ?<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Exported %1 to the clipboard</source>
        <translation>%1 exporté(s) vers le presse-papiers</translation>
    </message>
    <message>
        <source>Exported %1 to %2</source>
        <translation>%1 exporté(s) vers %2</translation>
    </message>
</context>
<context>
    <name>GridExporter</name>
    <message>
        <source>The table changed while it was exported; export it again.</source>
        <translation>La table a changé pendant l&apos;export ; exportez-la à nouveau.</translation>
    </message>
    <message>
        <source>There is no clipboard to copy the records to.</source>
        <translation>Il n&apos;y a pas de presse-papiers où copier les enregistrements.</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Qvordex Database Client Help</source>
        <translation>Aide de Qvordex Database Client</translation>
    </message>
    <message>
        <source>Help topic</source>
        <translation>Sujet d&apos;aide</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Help is not available&lt;/h2&gt;&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; could not be found. It belongs in the program&apos;s folder:&lt;/p&gt;&lt;p&gt;%2&lt;/p&gt;</source>
        <translation>&lt;h2&gt;L&apos;aide n&apos;est pas disponible&lt;/h2&gt;&lt;p&gt;Le fichier d&apos;aide &lt;b&gt;%1&lt;/b&gt; est introuvable. Il doit se trouver dans le dossier du programme :&lt;/p&gt;&lt;p&gt;%2&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>ImportFile</name>
    <message>
        <source>%1 is not a regular file; a pipe, device, socket or folder cannot be imported.</source>
        <translation>%1 n&apos;est pas un fichier ordinaire ; un tube, un périphérique, un socket ou un dossier ne peut pas être importé.</translation>
    </message>
</context>
<context>
    <name>IndexSearchForm</name>
    <message>
        <source>Search by Index</source>
        <translation>Recherche par index</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Recherche</translation>
    </message>
    <message>
        <source>Search &amp;by:</source>
        <translation>Rechercher &amp;par :</translation>
    </message>
    <message>
        <source>&amp;Value:</source>
        <translation>&amp;Valeur :</translation>
    </message>
    <message>
        <source>Records in index order</source>
        <translation>Enregistrements dans l&apos;ordre de l&apos;index</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>LibraryHistoryCommand</name>
    <message>
        <source>Import, appended</source>
        <translation>Import, ajouté</translation>
    </message>
    <message>
        <source>Import, replaced</source>
        <translation>Import, remplacé</translation>
    </message>
    <message>
        <source>Emptying</source>
        <translation>Vidage</translation>
    </message>
    <message>
        <source>Proper-casing</source>
        <translation>Majuscules initiales</translation>
    </message>
    <message>
        <source>Upper-casing</source>
        <translation>Majuscules</translation>
    </message>
    <message>
        <source>Restore to before run %1</source>
        <translation>Restauration d&apos;avant l&apos;exécution %1</translation>
    </message>
    <message>
        <source>Committed</source>
        <translation>Validée</translation>
    </message>
    <message>
        <source>Rolled back</source>
        <translation>Annulée</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>Refusés</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>En cours</translation>
    </message>
    <message>
        <source>Interrupted</source>
        <translation>Interrompue</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Exécution</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Who</source>
        <translation>Qui</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lus</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>Ajoutés</translation>
    </message>
    <message>
        <source>Updated</source>
        <translation>Mis à jour</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Supprimés</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Erreurs</translation>
    </message>
    <message>
        <source>Restorable</source>
        <translation>Restaurable</translation>
    </message>
    <message>
        <source>No, pruned</source>
        <translation>Non, purgée</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Restore the library as it was before run %1?<byte value="xd"/>
The library holds %2 now and will hold %3 after the restore.<byte value="xd"/>
Undone: %4.</source>
        <translation>Remettre la bibliothèque dans l&apos;état d&apos;avant l&apos;exécution %1 ?<byte value="xd"/>
La bibliothèque contient %2 maintenant et contiendra %3 après la restauration.<byte value="xd"/>
Annulé : %4.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Edits made in the window after run %1 are undone too.</source>
        <translation><byte value="xd"/>
Les modifications faites dans la fenêtre après l&apos;exécution %1 sont aussi annulées.</translation>
    </message>
    <message>
        <source>Restored the library as it was before run %1: %2 added, %3 updated, %4 deleted; it holds %5</source>
        <translation>Bibliothèque restaurée telle qu&apos;elle était avant l&apos;exécution %1 : %2 ajoutés, %3 mis à jour, %4 supprimés ; elle contient %5</translation>
    </message>
    <message>
        <source>Whether the library was restored is in doubt: %1</source>
        <translation>On ne sait pas si la bibliothèque a été restaurée : %1</translation>
    </message>
    <message>
        <source>The library was not restored: %1</source>
        <translation>La bibliothèque n&apos;a pas été restaurée : %1</translation>
    </message>
    <message>
        <source>none</source>
        <comment>no runs undone</comment>
        <translation>aucune</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>a run added to a list of runs</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>the last run of a list of runs</comment>
        <translation>%1 et %2</translation>
    </message>
    <message numerus="yes">
        <source>runs %1</source>
        <comment>%n: how many runs the list names</comment>
        <translation>
            <numerusform>exécution %1</numerusform>
            <numerusform>exécutions %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LocateForm</name>
    <message>
        <source>Locate Field Value</source>
        <translation>Localiser une valeur de champ</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Match type</source>
        <translation>Type de correspondance</translation>
    </message>
    <message>
        <source>Exact match</source>
        <translation>Correspondance exacte</translation>
    </message>
    <message>
        <source>Partial match at beginning</source>
        <translation>Correspondance partielle au début</translation>
    </message>
    <message>
        <source>Partial match anywhere</source>
        <translation>Correspondance partielle n&apos;importe où</translation>
    </message>
    <message>
        <source>Find &amp;First</source>
        <translation>Trouver le &amp;premier</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>Trouver le &amp;suivant</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Field &amp;value:</source>
        <translation>&amp;Valeur du champ :</translation>
    </message>
    <message>
        <source>&amp;Search in field:</source>
        <translation>&amp;Chercher dans le champ :</translation>
    </message>
    <message>
        <source>Field value not found.</source>
        <translation>Valeur du champ introuvable.</translation>
    </message>
    <message>
        <source>The table is not open.</source>
        <translation>La table n&apos;est pas ouverte.</translation>
    </message>
    <message>
        <source>Found: </source>
        <translation>Trouvé : </translation>
    </message>
</context>
<context>
    <name>MainWindowUi</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Import Music</source>
        <translation>&amp;Importer la musique</translation>
    </message>
    <message>
        <source>E&amp;mpty Music Database</source>
        <translation>&amp;Vider la base musicale</translation>
    </message>
    <message>
        <source>&amp;Export Music Data</source>
        <translation>&amp;Exporter les données musicales</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Ed&amp;it</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Search for Music</source>
        <translation>&amp;Rechercher de la musique</translation>
    </message>
    <message>
        <source>&amp;Locate Music</source>
        <translation>&amp;Localiser de la musique</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Historique...</translation>
    </message>
    <message>
        <source>The changes of the current song or category, and their revert</source>
        <translation>Les modifications du titre ou de la catégorie en cours, et leur annulation</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Préférences</translation>
    </message>
    <message>
        <source>&amp;Maintenance</source>
        <translation>&amp;Maintenance</translation>
    </message>
    <message>
        <source>&amp;Proper-Case Music</source>
        <translation>Musique en &amp;majuscules initiales</translation>
    </message>
    <message>
        <source>&amp;Upper-Case Music</source>
        <translation>Musique tout en ma&amp;juscules</translation>
    </message>
    <message>
        <source>&amp;Library History...</source>
        <translation>&amp;Historique de la bibliothèque...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Proper-Case &amp;Exceptions...</source>
        <translation>&amp;Exceptions des majuscules initiales...</translation>
    </message>
    <message>
        <source>S&amp;kinned Appearance</source>
        <translation>Apparence &amp;habillée</translation>
    </message>
    <message>
        <source>&amp;Skins</source>
        <translation>Ha&amp;billages</translation>
    </message>
    <message>
        <source>&amp;Lavender</source>
        <translation>&amp;Lavande</translation>
    </message>
    <message>
        <source>&amp;iTunes</source>
        <translation>&amp;iTunes</translation>
    </message>
    <message>
        <source>&amp;Cream</source>
        <translation>&amp;Crème</translation>
    </message>
    <message>
        <source>&amp;High contrast</source>
        <translation>Contraste éle&amp;vé</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Help Contents</source>
        <translation>&amp;Sommaire de l&apos;aide</translation>
    </message>
    <message>
        <source>&amp;Debug Event Logging</source>
        <translation>Journalisation de &amp;débogage</translation>
    </message>
    <message>
        <source>&amp;View Event Log</source>
        <translation>Afficher le &amp;journal des événements</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Search for a song using indexes</source>
        <translation>Rechercher un titre par les index</translation>
    </message>
    <message>
        <source>Locate a song on any info</source>
        <translation>Localiser un titre d&apos;après n&apos;importe quelle information</translation>
    </message>
    <message>
        <source>Application Help</source>
        <translation>Aide de l&apos;application</translation>
    </message>
    <message>
        <source>Context Help</source>
        <translation>Aide contextuelle</translation>
    </message>
    <message>
        <source>&amp;Cart Masks / Messages</source>
        <translation>Masques de &amp;cart / messages</translation>
    </message>
    <message>
        <source>Music Da&amp;ta</source>
        <translation>Données mu&amp;sicales</translation>
    </message>
</context>
<context>
    <name>MusicFileText</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Impossible d&apos;ouvrir le fichier « %1 ». %2</translation>
    </message>
</context>
<context>
    <name>MusicImportCommand</name>
    <message>
        <source>Errors occurred during import.<byte value="xd"/>
View details?</source>
        <translation>Des erreurs sont survenues pendant l&apos;import.<byte value="xd"/>
Afficher les détails ?</translation>
    </message>
    <message>
        <source>%1 was not imported; the library was left unchanged.</source>
        <translation>%1 n&apos;a pas été importé ; la bibliothèque est restée inchangée.</translation>
    </message>
    <message>
        <source>Imported %1: %2 read, %3 added, %4 updated, %5 refused</source>
        <translation>%1 importé : %2 lus, %3 ajoutés, %4 mis à jour, %5 refusés</translation>
    </message>
    <message>
        <source>Selector Export (*.DAT)|*.dat|All Files (*.*)|*.*</source>
        <translation>Export Selector (*.DAT)|*.dat|Tous les fichiers (*.*)|*.*</translation>
    </message>
    <message>
        <source>Music Master (*.ASC)|*.asc|All Files (*.*)|*.*</source>
        <translation>Music Master (*.ASC)|*.asc|Tous les fichiers (*.*)|*.*</translation>
    </message>
    <message>
        <source>POWERGOLD Export (*.DAT)|*.dat|All Files (*.*)|*.*</source>
        <translation>Export POWERGOLD (*.DAT)|*.dat|Tous les fichiers (*.*)|*.*</translation>
    </message>
    <message>
        <source>Pavtools Generic (*.ZMT)|*.zmt|All Files (*.*)|*.*</source>
        <translation>Pavtools Generic (*.ZMT)|*.zmt|Tous les fichiers (*.*)|*.*</translation>
    </message>
    <message>
        <source>Text Files (*.CSV;*.TSV;*.TXT)|*.csv;*.tsv;*.txt|All Files (*.*)|*.*</source>
        <translation>Fichiers texte (*.CSV;*.TSV;*.TXT)|*.csv;*.tsv;*.txt|Tous les fichiers (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>MusicMaintenanceCommands</name>
    <message>
        <source>Are you sure you want to delete all music records?</source>
        <translation>Voulez-vous vraiment supprimer tous les enregistrements musicaux ?</translation>
    </message>
    <message>
        <source>Unable to empty the database.</source>
        <translation>Impossible de vider la base de données.</translation>
    </message>
    <message>
        <source>Proper-case all song title and artist information?</source>
        <translation>Mettre des majuscules initiales à tous les titres et artistes ?</translation>
    </message>
    <message>
        <source>UPPERCASE all song title and artist information?</source>
        <translation>Mettre tous les titres et artistes en MAJUSCULES ?</translation>
    </message>
    <message>
        <source>Errors occurred.<byte value="xd"/>
View details?</source>
        <translation>Des erreurs sont survenues.<byte value="xd"/>
Afficher les détails ?</translation>
    </message>
</context>
<context>
    <name>MusicPage</name>
    <message>
        <source>Click on column headers to sort</source>
        <translation>Cliquez sur les en-têtes de colonne pour trier</translation>
    </message>
    <message>
        <source>Move to first record</source>
        <translation>Aller au premier enregistrement</translation>
    </message>
    <message>
        <source>Move backward 10 records</source>
        <translation>Reculer de 10 enregistrements</translation>
    </message>
    <message>
        <source>Move to prior record</source>
        <translation>Aller à l&apos;enregistrement précédent</translation>
    </message>
    <message>
        <source>Move to next record</source>
        <translation>Aller à l&apos;enregistrement suivant</translation>
    </message>
    <message>
        <source>Move forward 10 records</source>
        <translation>Avancer de 10 enregistrements</translation>
    </message>
    <message>
        <source>Move to last record</source>
        <translation>Aller au dernier enregistrement</translation>
    </message>
    <message>
        <source>Insert new record</source>
        <translation>Insérer un nouvel enregistrement</translation>
    </message>
    <message>
        <source>Delete current record</source>
        <translation>Supprimer l&apos;enregistrement en cours</translation>
    </message>
    <message>
        <source>Edit current record</source>
        <translation>Modifier l&apos;enregistrement en cours</translation>
    </message>
    <message>
        <source>Post changes of current record</source>
        <translation>Enregistrer les modifications de l&apos;enregistrement en cours</translation>
    </message>
    <message>
        <source>Cancel changes made to current record</source>
        <translation>Annuler les modifications de l&apos;enregistrement en cours</translation>
    </message>
    <message>
        <source>Refresh the contents of the dataset</source>
        <translation>Actualiser le contenu des données</translation>
    </message>
    <message>
        <source>Bookmark current record</source>
        <translation>Poser un signet sur l&apos;enregistrement en cours</translation>
    </message>
    <message>
        <source>Go back to saved bookmark</source>
        <translation>Revenir au signet posé</translation>
    </message>
    <message>
        <source>Music library</source>
        <translation>Bibliothèque musicale</translation>
    </message>
    <message>
        <source>Sort order</source>
        <translation>Ordre de tri</translation>
    </message>
    <message>
        <source>&amp;Select Fields to Display</source>
        <translation>&amp;Choisir les champs affichés</translation>
    </message>
    <message>
        <source>&amp;Export Data</source>
        <translation>&amp;Exporter les données</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Historique...</translation>
    </message>
    <message>
        <source>Delete record?</source>
        <translation>Supprimer l&apos;enregistrement ?</translation>
    </message>
    <message>
        <source> Music Record Information </source>
        <translation> Informations sur l&apos;enregistrement musical </translation>
    </message>
    <message>
        <source>Cart number - must be unique</source>
        <translation>Numéro de cart - doit être unique</translation>
    </message>
    <message>
        <source>The title of the song - max 70 characters</source>
        <translation>Le titre de la chanson - 70 caractères au plus</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Artiste</translation>
    </message>
    <message>
        <source>The artist for the song - max 70 characters</source>
        <translation>L&apos;artiste de la chanson - 70 caractères au plus</translation>
    </message>
    <message>
        <source>A note of your choosing - max 70 characters</source>
        <translation>Une note de votre choix - 70 caractères au plus</translation>
    </message>
    <message>
        <source>Cart Number</source>
        <translation>Numéro de cart</translation>
    </message>
    <message>
        <source>Song Title</source>
        <translation>Titre de la chanson</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Divers</translation>
    </message>
    <message>
        <source>There is no connection to the database.</source>
        <translation>Il n&apos;y a pas de connexion à la base de données.</translation>
    </message>
    <message>
        <source>Columns cannot be retrieved because the table is inactive.</source>
        <translation>Les colonnes ne peuvent pas être lues car la table est inactive.</translation>
    </message>
</context>
<context>
    <name>MusicRunFeedback</name>
    <message>
        <source>1 song</source>
        <translation>1 titre</translation>
    </message>
    <message>
        <source>%1 songs</source>
        <translation>%1 titres</translation>
    </message>
</context>
<context>
    <name>MusicRunWindowFeedback</name>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>Do you want to append the imported data?</source>
        <translation>Voulez-vous ajouter les données importées ?</translation>
    </message>
    <message>
        <source>No replaces the library with the songs of the file.</source>
        <translation>Non remplace la bibliothèque par les chansons du fichier.</translation>
    </message>
    <message>
        <source>The imported file holds %1; the library holds %2.<byte value="xd"/>
Replace the library with the %1?</source>
        <translation>Le fichier importé contient %1 ; la bibliothèque contient %2.<byte value="xd"/>
Remplacer la bibliothèque par les %1 ?</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>Cannot write to %1. %2</source>
        <translation>Impossible d&apos;écrire sur %1. %2</translation>
    </message>
    <message>
        <source>Cannot create file %1. %2</source>
        <translation>Impossible de créer le fichier %1. %2</translation>
    </message>
    <message>
        <source>Cannot write file %1. %2</source>
        <translation>Impossible d&apos;écrire le fichier %1. %2</translation>
    </message>
</context>
<context>
    <name>TDMQXClient</name>
    <message>
        <source>Cart Number</source>
        <translation>Numéro de cart</translation>
    </message>
    <message>
        <source>Song Title</source>
        <translation>Titre de la chanson</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Artiste</translation>
    </message>
</context>
<context>
    <name>TMessageForm</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Abandonner</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Réessayer</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorer</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Tous</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>Non à tou&amp;s</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Oui à to&amp;us</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
</context>
<context>
    <name>TProgressForm</name>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
</context>
<context>
    <name>TSongFile</name>
    <message>
        <source>File &quot;%1&quot; is too large.</source>
        <translation>Le fichier « %1 » est trop volumineux.</translation>
    </message>
</context>
<context>
    <name>TextColumnMap</name>
    <message>
        <source>The column map gives %1 column %2, but the first line of %3 has %4 columns.</source>
        <translation>La correspondance des colonnes donne à %1 la colonne %2, mais la première ligne de %3 a %4 colonnes.</translation>
    </message>
    <message>
        <source>The column map gives %1 the heading &quot;%2&quot;, but %3 has no heading line.</source>
        <translation>La correspondance des colonnes donne à %1 l&apos;en-tête « %2 », mais %3 n&apos;a pas de ligne d&apos;en-têtes.</translation>
    </message>
    <message>
        <source>The column map gives %1 the heading &quot;%2&quot;, which the heading line of %3 does not have.</source>
        <translation>La correspondance des colonnes donne à %1 l&apos;en-tête « %2 », que la ligne d&apos;en-têtes de %3 ne contient pas.</translation>
    </message>
</context>
<context>
    <name>TextImportPreview</name>
    <message>
        <source>Refused: no cart number</source>
        <translation>Refusé : pas de numéro de cart</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Avertissement : %1</translation>
    </message>
    <message>
        <source>Duplicate of line %1</source>
        <translation>Doublon de la ligne %1</translation>
    </message>
    <message>
        <source>Cut: %1</source>
        <translation>Coupé : %1</translation>
    </message>
</context>
<context>
    <name>TextSongTable</name>
    <message>
        <source>No column of %1 is named %2; give the column map.</source>
        <translation>Aucune colonne de %1 ne s&apos;appelle %2 ; indiquez la correspondance des colonnes.</translation>
    </message>
</context>
<context>
    <name>TffMusicImportClass</name>
    <message>
        <source>The library cannot be written: %1</source>
        <translation>Impossible d&apos;écrire dans la bibliothèque : %1</translation>
    </message>
    <message>
        <source>Importing music: %1 records to import.</source>
        <translation>Import de la musique : %1 enregistrements à importer.</translation>
    </message>
    <message>
        <source>Counting music records to import.</source>
        <translation>Comptage des enregistrements musicaux à importer.</translation>
    </message>
    <message>
        <source>Reading the file to import.</source>
        <translation>Lecture du fichier à importer.</translation>
    </message>
    <message>
        <source>Deleting music. %1 records to process.</source>
        <translation>Suppression de la musique. %1 enregistrements à traiter.</translation>
    </message>
    <message>
        <source>Proper-casing music. %1 records to process.</source>
        <translation>Musique en majuscules initiales. %1 enregistrements à traiter.</translation>
    </message>
    <message>
        <source>Upper-casing music. %1 records to process.</source>
        <translation>Musique tout en majuscules. %1 enregistrements à traiter.</translation>
    </message>
    <message>
        <source>Restoring the library as it was before run %1.</source>
        <translation>Restauration de la bibliothèque telle qu&apos;elle était avant l&apos;exécution %1.</translation>
    </message>
    <message>
        <source>Unable to save the import log %1: %2</source>
        <translation>Impossible d&apos;enregistrer le journal d&apos;import %1 : %2</translation>
    </message>
</context>
<context>
    <name>TfrmAboutDX</name>
    <message>
        <source>Version:</source>
        <translation>Version :</translation>
    </message>
    <message>
        <source> System Information </source>
        <translation> Informations système </translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Tout déplier</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Tout replier</translation>
    </message>
    <message>
        <source>Save Info to File</source>
        <translation>Enregistrer les informations dans un fichier</translation>
    </message>
    <message>
        <source>Print Info (Default Printer)</source>
        <translation>Imprimer les informations (imprimante par défaut)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Save Application Info</source>
        <translation>Enregistrer les informations de l&apos;application</translation>
    </message>
    <message>
        <source>Text File (*.TXT)</source>
        <translation>Fichier texte (*.TXT)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Tous les fichiers (*.*)</translation>
    </message>
    <message>
        <source>About </source>
        <translation>À propos de </translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Unable to save the file.
<byte value="xd"/>Filename: </source>
        <translation>Impossible d&apos;enregistrer le fichier.
<byte value="xd"/>Nom du fichier : </translation>
    </message>
    <message>
        <source>%1 pages printed</source>
        <translation>%1 pages imprimées</translation>
    </message>
    <message>
        <source>Operating System</source>
        <translation>Système d&apos;exploitation</translation>
    </message>
    <message>
        <source>Memory Information</source>
        <translation>Mémoire</translation>
    </message>
    <message>
        <source>Display Information</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Processor Information</source>
        <translation>Processeur</translation>
    </message>
</context>
<context>
    <name>TfrmFieldList</name>
    <message>
        <source>Fields to Display</source>
        <translation>Champs affichés</translation>
    </message>
    <message>
        <source>&quot;Checked&quot; fields will be displayed</source>
        <translation>Les champs « cochés » seront affichés</translation>
    </message>
    <message>
        <source>Select All Fields</source>
        <translation>Cocher tous les champs</translation>
    </message>
    <message>
        <source>De-select (uncheck) All Fields</source>
        <translation>Décocher tous les champs</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>TfrmGenericSplash</name>
    <message>
        <source>Program Starting</source>
        <translation>Démarrage du programme</translation>
    </message>
</context>
<context>
    <name>TfrmHistory</name>
    <message>
        <source>History of </source>
        <translation>Historique de </translation>
    </message>
    <message>
        <source>&amp;Changes, newest first:</source>
        <translation>&amp;Modifications, les plus récentes d&apos;abord :</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Modifications</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Quand</translation>
    </message>
    <message>
        <source>Who</source>
        <translation>Qui</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Old values</source>
        <translation>Anciennes valeurs</translation>
    </message>
    <message>
        <source>New values</source>
        <translation>Nouvelles valeurs</translation>
    </message>
    <message>
        <source>&amp;Revert</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Put the old values of the chosen change back</source>
        <translation>Remettre les anciennes valeurs de la modification choisie</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>TfrmIPGridExport</name>
    <message>
        <source>Data Export Settings</source>
        <translation>Paramètres de l&apos;export des données</translation>
    </message>
    <message>
        <source> Select Export Type </source>
        <translation> Type d&apos;export </translation>
    </message>
    <message>
        <source>Select export type</source>
        <translation>Choisir le type d&apos;export</translation>
    </message>
    <message>
        <source>File Name:</source>
        <translation>Nom du fichier :</translation>
    </message>
    <message>
        <source>Name of file to export to</source>
        <translation>Nom du fichier de l&apos;export</translation>
    </message>
    <message>
        <source>Select file name</source>
        <translation>Choisir le nom du fichier</translation>
    </message>
    <message>
        <source>Report Title</source>
        <translation>Titre du rapport</translation>
    </message>
    <message>
        <source>Report title (optional)</source>
        <translation>Titre du rapport (facultatif)</translation>
    </message>
    <message>
        <source>Export Title to File</source>
        <translation>Exporter le titre dans le fichier</translation>
    </message>
    <message>
        <source>Check to export Report Title</source>
        <translation>Cocher pour exporter le titre du rapport</translation>
    </message>
    <message>
        <source>Export Column Headings to File</source>
        <translation>Exporter les en-têtes de colonne dans le fichier</translation>
    </message>
    <message>
        <source>Check to export column headings</source>
        <translation>Cocher pour exporter les en-têtes de colonne</translation>
    </message>
    <message>
        <source>Export Record Numbers to File</source>
        <translation>Exporter les numéros d&apos;enregistrement dans le fichier</translation>
    </message>
    <message>
        <source>Check to export record numbers</source>
        <translation>Cocher pour exporter les numéros d&apos;enregistrement</translation>
    </message>
    <message>
        <source>Alternate Row Colors (HTML Only)</source>
        <translation>Couleurs de ligne alternées (HTML seulement)</translation>
    </message>
    <message>
        <source>Check to enable alternate row colors</source>
        <translation>Cocher pour alterner les couleurs des lignes</translation>
    </message>
    <message>
        <source>Transparent Grid (HTML Only)</source>
        <translation>Grille transparente (HTML seulement)</translation>
    </message>
    <message>
        <source>Check to make grid lines transparent</source>
        <translation>Cocher pour rendre les lignes de la grille transparentes</translation>
    </message>
    <message>
        <source>No Grid Lines (HTML Only)</source>
        <translation>Sans lignes de grille (HTML seulement)</translation>
    </message>
    <message>
        <source> Copy to Clipboard </source>
        <translation> Copier dans le presse-papiers </translation>
    </message>
    <message>
        <source>Do not export, just copy records to clipboard</source>
        <translation>Ne pas exporter, seulement copier les enregistrements dans le presse-papiers</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>You must select an export file type</source>
        <translation>Choisissez un type de fichier d&apos;export</translation>
    </message>
    <message>
        <source>You must enter a valid file name</source>
        <translation>Entrez un nom de fichier valide</translation>
    </message>
</context>
<context>
    <name>TfrmLibraryHistory</name>
    <message>
        <source>Library History</source>
        <translation>Historique de la bibliothèque</translation>
    </message>
    <message>
        <source>Runs on the &amp;library, newest first:</source>
        <translation>Exécutions sur la &amp;bibliothèque, les plus récentes d&apos;abord :</translation>
    </message>
    <message>
        <source>Runs on the library</source>
        <translation>Exécutions sur la bibliothèque</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restaurer</translation>
    </message>
    <message>
        <source>Put the library back as it was before the selected run</source>
        <translation>Remettre la bibliothèque dans l&apos;état d&apos;avant l&apos;exécution choisie</translation>
    </message>
    <message>
        <source>Re&amp;fresh</source>
        <translation>&amp;Actualiser</translation>
    </message>
    <message>
        <source>Read the list of runs again</source>
        <translation>Relire la liste des exécutions</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>TfrmLogView</name>
    <message>
        <source>Event log</source>
        <translation>Journal des événements</translation>
    </message>
    <message>
        <source>Save Log File As</source>
        <translation>Enregistrer le journal sous</translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation>Fichier texte (*.txt)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Tous les fichiers (*.*)</translation>
    </message>
    <message>
        <source>&amp;Search for:</source>
        <translation>&amp;Rechercher :</translation>
    </message>
    <message>
        <source>&amp;Global Search</source>
        <translation>Recherche &amp;globale</translation>
    </message>
    <message>
        <source>&amp;Backword Search</source>
        <translation>Recherche en &amp;arrière</translation>
    </message>
    <message>
        <source>C&amp;ase Sensitive</source>
        <translation>Respecter la &amp;casse</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Trouver</translation>
    </message>
    <message>
        <source>Found at Line: 00000 Col: 000</source>
        <translation>Trouvé ligne : 00000 col. : 000</translation>
    </message>
    <message>
        <source>&amp;Enable Search</source>
        <translation>Activer la r&amp;echerche</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Close this dialog</source>
        <translation>Fermer cette fenêtre</translation>
    </message>
    <message>
        <source>Refresh from Disk</source>
        <translation>Recharger depuis le disque</translation>
    </message>
    <message>
        <source>Save Log File As ...</source>
        <translation>Enregistrer le journal sous ...</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Enter text to search for</source>
        <translation>Entrez le texte à rechercher</translation>
    </message>
    <message>
        <source>Found at Line: %1 Col: %2</source>
        <translation>Trouvé ligne : %1 col. : %2</translation>
    </message>
    <message>
        <source>Text not found!</source>
        <translation>Texte introuvable !</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Unable to load file </source>
        <translation>Impossible de charger le fichier </translation>
    </message>
    <message>
        <source>Source file %1 does not exist.</source>
        <translation>Le fichier source %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Copy of %1 to 
%2 failed.
[Error Code: %3]</source>
        <translation>La copie de %1 vers 
%2 a échoué.
[Code d&apos;erreur : %3]</translation>
    </message>
    <message>
        <source>View Event Log: </source>
        <translation>Journal des événements : </translation>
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
        <translation>Choisir le fichier musical à importer</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*</source>
        <translation>Tous les fichiers (*.*)|*.*</translation>
    </message>
    <message>
        <source>Unable to create datamodule.</source>
        <translation>Impossible de créer le module de données.</translation>
    </message>
    <message>
        <source>The database could not be started.</source>
        <translation>La base de données n&apos;a pas pu être démarrée.</translation>
    </message>
    <message>
        <source>The connection to the remote database has been lost.<byte value="xd"/>
The program reconnects by itself as soon as the host<byte value="xd"/>
database answers again; what you typed is kept until then.</source>
        <translation>La connexion à la base de données distante est perdue.<byte value="xd"/>
Le programme se reconnecte de lui-même dès que la base<byte value="xd"/>
répond de nouveau ; ce que vous avez saisi est gardé jusque-là.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
The changes being edited cannot be saved. Exit anyway and lose them?</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Les modifications en cours ne peuvent pas être enregistrées. Quitter quand même et les perdre ?</translation>
    </message>
    <message>
        <source>Default Server changed.<byte value="xd"/>
Connect to </source>
        <translation>Serveur par défaut modifié.<byte value="xd"/>
Se connecter à </translation>
    </message>
    <message>
        <source>qxClient Application Info</source>
        <translation>Informations sur l&apos;application qxClient</translation>
    </message>
</context>
<context>
    <name>TfrmPrefs</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source> Database Server List </source>
        <translation> Liste des serveurs de bases de données </translation>
    </message>
    <message>
        <source>A list of available database servers</source>
        <translation>Une liste des serveurs de bases de données disponibles</translation>
    </message>
    <message>
        <source> Default DB Server </source>
        <translation> Serveur BD par défaut </translation>
    </message>
    <message>
        <source>Set Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Set selected server to be default server</source>
        <translation>Faire du serveur choisi le serveur par défaut</translation>
    </message>
    <message>
        <source>Clear Default</source>
        <translation>Effacer défaut</translation>
    </message>
    <message>
        <source>Clear the default server name</source>
        <translation>Effacer le nom du serveur par défaut</translation>
    </message>
    <message>
        <source> DB Server List Maintenance </source>
        <translation> Gestion de la liste des serveurs BD </translation>
    </message>
    <message>
        <source>Add Server</source>
        <translation>Ajouter serveur</translation>
    </message>
    <message>
        <source>Add a server name to the server list</source>
        <translation>Ajouter un nom de serveur à la liste</translation>
    </message>
    <message>
        <source>Edit Server</source>
        <translation>Modifier serveur</translation>
    </message>
    <message>
        <source>Edit selected server name</source>
        <translation>Modifier le nom du serveur choisi</translation>
    </message>
    <message>
        <source>Delete Server</source>
        <translation>Supprimer serveur</translation>
    </message>
    <message>
        <source>Delete selected server name</source>
        <translation>Supprimer le nom du serveur choisi</translation>
    </message>
    <message>
        <source>Get Srvr List</source>
        <translation>Chercher serveurs</translation>
    </message>
    <message>
        <source>Retrieve a list of servers from the network</source>
        <translation>Chercher la liste des serveurs sur le réseau</translation>
    </message>
    <message>
        <source> Library History </source>
        <translation> Historique de la bibliothèque </translation>
    </message>
    <message>
        <source>&amp;Runs kept for restoring:</source>
        <translation>&amp;Exécutions gardées pour restaurer :</translation>
    </message>
    <message>
        <source>How many of the last runs on the library can be undone</source>
        <translation>Combien des dernières exécutions sur la bibliothèque peuvent être annulées</translation>
    </message>
    <message>
        <source>&amp;Days kept for restoring:</source>
        <translation>&amp;Jours gardés pour restaurer :</translation>
    </message>
    <message>
        <source>For how many days the runs on the library can be undone, however many they are (0: by runs only)</source>
        <translation>Pendant combien de jours les exécutions sur la bibliothèque peuvent être annulées, quel qu&apos;en soit le nombre (0 : par exécutions seulement)</translation>
    </message>
    <message>
        <source> Language </source>
        <translation> Langue </translation>
    </message>
    <message>
        <source>The desktop&apos;s language</source>
        <translation>La langue du bureau</translation>
    </message>
    <message>
        <source>The language of the window from the next start</source>
        <translation>La langue de la fenêtre à partir du prochain démarrage</translation>
    </message>
    <message>
        <source>Window language</source>
        <translation>Langue de la fenêtre</translation>
    </message>
    <message>
        <source>&amp;Window language:</source>
        <translation>&amp;Langue de la fenêtre :</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Settings have changed. Exit without saving?</source>
        <translation>Les paramètres ont changé. Quitter sans enregistrer ?</translation>
    </message>
    <message>
        <source>Add remote server</source>
        <translation>Ajouter un serveur distant</translation>
    </message>
    <message>
        <source>Enter server address (user@example.com): </source>
        <translation>Entrez l&apos;adresse du serveur (user@example.com) : </translation>
    </message>
    <message>
        <source>You must select an item in the list to edit.</source>
        <translation>Choisissez un élément de la liste à modifier.</translation>
    </message>
    <message>
        <source>Edit server info</source>
        <translation>Modifier le serveur</translation>
    </message>
    <message>
        <source>Edit server address (user@example.com): </source>
        <translation>Modifiez l&apos;adresse du serveur (user@example.com) : </translation>
    </message>
    <message>
        <source>Unable to access database module.</source>
        <translation>Impossible d&apos;accéder au module de base de données.</translation>
    </message>
    <message>
        <source>There is no connection to the database.</source>
        <translation>Il n&apos;y a pas de connexion à la base de données.</translation>
    </message>
    <message>
        <source>Retrieval complete. </source>
        <translation>Recherche terminée. </translation>
    </message>
    <message>
        <source> servers found.</source>
        <translation> serveurs trouvés.</translation>
    </message>
</context>
<context>
    <name>TfrmProperCaseExceptions</name>
    <message>
        <source>Proper-Case Exceptions</source>
        <translation>Exceptions des majuscules initiales</translation>
    </message>
    <message>
        <source>Words that proper-casing keeps exactly as written, one a line:</source>
        <translation>Mots que les majuscules initiales gardent tels qu&apos;écrits, un par ligne :</translation>
    </message>
    <message>
        <source>For example AC/DC, ABBA, deadmau5, McCartney</source>
        <translation>Par exemple AC/DC, ABBA, deadmau5, McCartney</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>TfrmSelectMusicSystemCX</name>
    <message>
        <source>Music System Selection</source>
        <translation>Choix du système musical</translation>
    </message>
    <message>
        <source>Select Music System</source>
        <translation>Choisissez le système musical</translation>
    </message>
    <message>
        <source> Description </source>
        <translation> Description </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Select a Music Scheduling System.</source>
        <translation>Choisissez un logiciel de programmation musicale.</translation>
    </message>
    <message>
        <source>Selector (tm) music database exported in original CCC format.</source>
        <translation>Base musicale de Selector (tm) exportée au format CCC d&apos;origine.</translation>
    </message>
    <message>
        <source>MusicMaster music database exported in original CCC format.</source>
        <translation>Base musicale de MusicMaster exportée au format CCC d&apos;origine.</translation>
    </message>
    <message>
        <source>POWERGOLD music database (SONG.DAT file).</source>
        <translation>Base musicale de POWERGOLD (fichier SONG.DAT).</translation>
    </message>
    <message>
        <source>A music data file created by a Pavtools utility.</source>
        <translation>Un fichier de données musicales créé par un utilitaire Pavtools.</translation>
    </message>
    <message>
        <source>Comma-, semicolon- or tab-separated text from any scheduler or spreadsheet.</source>
        <translation>Texte séparé par des virgules, des points-virgules ou des tabulations, issu de n&apos;importe quel logiciel de programmation ou tableur.</translation>
    </message>
</context>
<context>
    <name>TfrmTextImport</name>
    <message>
        <source>Generic Text Import - </source>
        <translation>Import de texte générique - </translation>
    </message>
    <message>
        <source>Found in the file</source>
        <translation>Trouvé dans le fichier</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Virgule</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Point-virgule</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulation</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>&amp;Separator:</source>
        <translation>&amp;Séparateur :</translation>
    </message>
    <message>
        <source>&amp;Encoding:</source>
        <translation>&amp;Encodage :</translation>
    </message>
    <message>
        <source>&amp;Heading line:</source>
        <translation>Ligne de &amp;titres :</translation>
    </message>
    <message>
        <source>The first songs as they would be stored</source>
        <translation>Les premières chansons telles qu&apos;elles seraient enregistrées</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>These choices are used again for files whose names match; # stands for a digit</source>
        <translation>Ces choix servent à nouveau pour les fichiers dont le nom correspond ; # représente un chiffre</translation>
    </message>
    <message>
        <source>&amp;Remember for files named:</source>
        <translation>&amp;Retenir pour les fichiers nommés :</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(aucune)</translation>
    </message>
    <message>
        <source> The choices kept for files named %1 are used.</source>
        <translation> Les choix retenus pour les fichiers nommés %1 sont appliqués.</translation>
    </message>
    <message>
        <source>%1 songs; %2-separated %3 text, with a heading line.</source>
        <translation>%1 chansons ; séparateur : %2, texte en %3, avec une ligne de titres.</translation>
    </message>
    <message>
        <source>%1 songs; %2-separated %3 text, no heading line.</source>
        <translation>%1 chansons ; séparateur : %2, texte en %3, sans ligne de titres.</translation>
    </message>
    <message>
        <source>(stamp)</source>
        <translation>(horodatage)</translation>
    </message>
    <message>
        <source>Cut to %1 characters</source>
        <translation>Coupé à %1 caractères</translation>
    </message>
    <message>
        <source>%1 holds UTF-16 text, which cannot be imported.</source>
        <translation>%1 contient du texte UTF-16, qui ne peut pas être importé.</translation>
    </message>
</context>
</TS>
