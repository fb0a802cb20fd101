<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CartMasksPage</name>
    <message>
        <source>Delete record?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cart categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Categories / Cart Masks </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cart category names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category Masks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cart mask for selected category - NOTE: masks are not required if using Vaduroz extended cart info.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a cart mask to selected category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit selected cart mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete selected cart mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Category Messages </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message description - for identification purposes only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message Lines 1, 2, 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 of message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Beg Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start date for message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;nd Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End date for message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Mask for </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter 4-character Mask: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must select a mask before editing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change mask </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter revised mask: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must select a mask before attempting to delete!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DBGrid</name>
    <message>
        <source>Delete record?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DBNavigator</name>
    <message>
        <source>First record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prior record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prior page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save bookmark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to bookmark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another user has changed this record since you read it.<byte value="xd"/>
Discard your changes and reload it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another user has deleted this record since you read it.<byte value="xd"/>
Discard your changes?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DBRecordCountLabel</name>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Records</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FailoverStatus</name>
    <message>
        <source>Disconnected from: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - reconnecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected from: %1 - reconnecting (attempt %2 failed, next in %3 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected to: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (read-only: only a standby answers; editing, import and maintenance are off)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindowUi</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;mpty Music Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export Music Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ed&amp;it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search for Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Locate Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The changes of the current song or category, and their revert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Maintenance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Proper-Case Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Upper-Case Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Library History...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proper-Case &amp;Exceptions...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;kinned Appearance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Skins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Lavender</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;iTunes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;High contrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Debug Event Logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View Event Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search for a song using indexes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locate a song on any info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Context Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cart Masks / Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music Da&amp;ta</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MusicImportCommand</name>
    <message>
        <source>Errors occurred during import.<byte value="xd"/>
View details?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MusicPage</name>
    <message>
        <source>Click on column headers to sort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to first record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move backward 10 records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to prior record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to next record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move forward 10 records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to last record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert new record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete current record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit current record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post changes of current record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel changes made to current record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh the contents of the dataset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bookmark current record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go back to saved bookmark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Select Fields to Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete record?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Music Record Information </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cart number - must be unique</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The title of the song - max 70 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Artist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The artist for the song - max 70 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A note of your choosing - max 70 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cart Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Song Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no connection to the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns cannot be retrieved because the table is inactive.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MusicRunWindowFeedback</name>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to append the imported data?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No replaces the library with the songs of the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The imported file holds %1; the library holds %2.<byte value="xd"/>
Replace the library with the %1?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMessageForm</name>
    <message>
        <source>&amp;Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TProgressForm</name>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmIPGridExport</name>
    <message>
        <source>Data Export Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Select Export Type </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select export type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of file to export to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report title (optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Title to File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check to export Report Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Column Headings to File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check to export column headings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Record Numbers to File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check to export record numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternate Row Colors (HTML Only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check to enable alternate row colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transparent Grid (HTML Only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check to make grid lines transparent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Grid Lines (HTML Only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Copy to Clipboard </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not export, just copy records to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must select an export file type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must enter a valid file name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmLogView</name>
    <message>
        <source>Event log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Log File As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search for:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Global Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Backword Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ase Sensitive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found at Line: 00000 Col: 000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Enable Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close this dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh from Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Log File As ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter text to search for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found at Line: %1 Col: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text not found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to load file </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source file %1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy of %1 to 
%2 failed.
[Error Code: %3]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Event Log: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Qvordex Database Client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Music File to Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create datamodule.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the remote database has been lost.<byte value="xd"/>
The program reconnects by itself as soon as the host<byte value="xd"/>
database answers again; what you typed is kept until then.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
The changes being edited cannot be saved. Exit anyway and lose them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Server changed.<byte value="xd"/>
Connect to </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmPrefs</name>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Database Server List </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A list of available database servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Default DB Server </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set selected server to be default server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the default server name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> DB Server List Maintenance </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a server name to the server list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit selected server name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete selected server name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Srvr List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrieve a list of servers from the network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Library History </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Runs kept for restoring:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How many of the last runs on the library can be undone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Days kept for restoring:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For how many days the runs on the library can be undone, however many they are (0: by runs only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Language </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop&apos;s language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language of the window from the next start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Window language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings have changed. Exit without saving?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add remote server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter server address (user@example.com): </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must select an item in the list to edit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit server info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit server address (user@example.com): </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to access database module.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no connection to the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrieval complete. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> servers found.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmSelectMusicSystemCX</name>
    <message>
        <source>Music System Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Music System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Description </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a Music Scheduling System.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selector (tm) music database exported in original CCC format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MusicMaster music database exported in original CCC format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>POWERGOLD music database (SONG.DAT file).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A music data file created by a Pavtools utility.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma-, semicolon- or tab-separated text from any scheduler or spreadsheet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
