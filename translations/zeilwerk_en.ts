<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>ColorPickerCombo</name>
    <message>
        <source>Black</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>White</source>
        <translation>White</translation>
    </message>
    <message>
        <source>More...</source>
        <translation>More...</translation>
    </message>
</context>
<context>
    <name>DesignFileText</name>
    <message>
        <source>Konnte Datei nicht erstellen!</source>
        <translation>Could not create the file!</translation>
    </message>
    <message>
        <source>Konnte Datei nicht öffnen!</source>
        <translation>Could not open the file!</translation>
    </message>
    <message>
        <source>Datei ist schreibgeschützt!</source>
        <translation>The file is write-protected!</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Read beyond end of file</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disk full</translation>
    </message>
    <message>
        <source>I/O error </source>
        <translation>I/O error </translation>
    </message>
    <message>
        <source>Ungültiger Dateiname - </source>
        <translation>Invalid file name - </translation>
    </message>
    <message>
        <source>Bildname kann nicht in der Designdatei gespeichert werden - </source>
        <translation>The picture name cannot be stored in the design file - </translation>
    </message>
    <message>
        <source>Die Zusatzangaben der Datei sind beschädigt - das Design wurde ohne sie geöffnet!</source>
        <translation>The file&apos;s additional settings are damaged - the design was opened without them!</translation>
    </message>
    <message>
        <source>Die Datei stammt aus einer neueren Programmversion - ihre Zusatzangaben wurden nicht übernommen!</source>
        <translation>The file comes from a newer version of the program - its additional settings were not taken over!</translation>
    </message>
</context>
<context>
    <name>DibOpenFilter</name>
    <message>
        <source>Windows-Bitmap</source>
        <translation>Windows bitmap</translation>
    </message>
    <message>
        <source>PNG-Bild</source>
        <translation>PNG image</translation>
    </message>
    <message>
        <source>JPEG-Bild</source>
        <translation>JPEG image</translation>
    </message>
    <message>
        <source>GIF-Bild</source>
        <translation>GIF image</translation>
    </message>
    <message>
        <source>TIFF-Bild</source>
        <translation>TIFF image</translation>
    </message>
    <message>
        <source>WebP-Bild</source>
        <translation>WebP image</translation>
    </message>
    <message>
        <source>Targa-Bild</source>
        <translation>Targa image</translation>
    </message>
    <message>
        <source>Windows-Symbol</source>
        <translation>Windows icon</translation>
    </message>
    <message>
        <source>Portable Anymap</source>
        <translation>Portable anymap</translation>
    </message>
    <message>
        <source>Alle Bilder</source>
        <translation>All images</translation>
    </message>
    <message>
        <source>Alle Bilddateien</source>
        <translation>All image files</translation>
    </message>
    <message>
        <source>Alle Dateien</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>SVG-Grafik</source>
        <translation>SVG graphic</translation>
    </message>
    <message>
        <source>macOS-Symbol</source>
        <translation>macOS icon</translation>
    </message>
    <message>
        <source>Windows-Mauszeiger</source>
        <translation>Windows cursor</translation>
    </message>
    <message>
        <source>X11-Pixmap</source>
        <translation>X11 pixmap</translation>
    </message>
    <message>
        <source>X11-Bitmap</source>
        <translation>X11 bitmap</translation>
    </message>
    <message>
        <source>WAP-Bitmap</source>
        <translation>WAP bitmap</translation>
    </message>
    <message>
        <source>MNG-Bild</source>
        <translation>MNG image</translation>
    </message>
</context>
<context>
    <name>DrawDib</name>
    <message>
        <source>Konnte Bitmap nicht erzeugen!</source>
        <translation>Could not create the bitmap!</translation>
    </message>
    <message>
        <source>Das Gerät unterstützt die Funtkion setdibits nicht!</source>
        <translation>The device does not support the function SetDIBits!</translation>
    </message>
    <message>
        <source>Das Gerät unterstützt die Funktion StretchBlt nicht!</source>
        <translation>The device does not support the function StretchBlt!</translation>
    </message>
</context>
<context>
    <name>ErrorTexts</name>
    <message>
        <source>Der Druckauftrag konnte nicht begonnen werden.</source>
        <translation>The print job could not be started.</translation>
    </message>
    <message>
        <source>Der Drucker hat keine neue Seite begonnen.</source>
        <translation>The printer did not start a new page.</translation>
    </message>
    <message>
        <source>Nicht genügend Speicher, um die Seite zu drucken.</source>
        <translation>Not enough memory to print the page.</translation>
    </message>
    <message>
        <source>Der Druckauftrag konnte nicht abgeschlossen werden.</source>
        <translation>The print job could not be completed.</translation>
    </message>
    <message>
        <source>Der Druck wurde abgebrochen.</source>
        <translation>Printing was cancelled.</translation>
    </message>
    <message>
        <source>Die Druckdatei konnte nicht geschrieben werden. Prüfen Sie, ob der Ordner beschreibbar ist und genügend Platz bietet.</source>
        <translation>The print file could not be written. Check that the folder is writable and has enough free space.</translation>
    </message>
    <message>
        <source>Es ist kein Standarddrucker eingerichtet. Wählen Sie unter &quot;Einrichten&quot; einen Drucker.</source>
        <translation>No default printer is set up. Choose a printer under &quot;Setup&quot;.</translation>
    </message>
    <message>
        <source>Den gewählten Drucker gibt es nicht mehr. Wählen Sie unter &quot;Einrichten&quot; einen anderen Drucker.</source>
        <translation>The chosen printer no longer exists. Choose another printer under &quot;Setup&quot;.</translation>
    </message>
    <message>
        <source>Der gewählte Drucker nimmt keine Druckaufträge an. Geben Sie ihn in der Druckerverwaltung frei oder wählen Sie unter &quot;Einrichten&quot; einen anderen Drucker.</source>
        <translation>The chosen printer does not accept print jobs. Enable it in the printer settings or choose another printer under &quot;Setup&quot;.</translation>
    </message>
    <message>
        <source>Der Druckdienst des Systems ist nicht erreichbar. Starten Sie ihn und drucken Sie erneut.</source>
        <translation>The system&apos;s print service cannot be reached. Start it and print again.</translation>
    </message>
    <message>
        <source>Der Drucker hat den Druckauftrag abgelehnt.</source>
        <translation>The printer refused the print job.</translation>
    </message>
    <message>
        <source>Die Kalibrierung konnte nicht in &quot;%1&quot; gespeichert werden: Der Datenträger ist voll. Die bisherige Kalibrierung bleibt erhalten.</source>
        <translation>The calibration could not be saved in &quot;%1&quot;: the disk is full. The previous calibration is kept.</translation>
    </message>
    <message>
        <source>Die Kalibrierung konnte nicht in &quot;%1&quot; gespeichert werden. Prüfen Sie, ob der Ordner beschreibbar ist und genügend Platz bietet.</source>
        <translation>The calibration could not be saved in &quot;%1&quot;. Check that the folder is writable and has enough free space.</translation>
    </message>
    <message>
        <source>%1 ist schreibgeschützt.
Soll sie trotzdem überschrieben werden?</source>
        <translation>%1 is write-protected.
Overwrite it anyway?</translation>
    </message>
    <message>
        <source>Nicht genügend Speicher, um die Seite zu exportieren. Wählen Sie eine kleinere Auflösung.</source>
        <translation>Not enough memory to export the page. Choose a lower resolution.</translation>
    </message>
    <message>
        <source>Die Seite konnte nicht exportiert werden.</source>
        <translation>The page could not be exported.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht angelegt werden. Prüfen Sie, ob der Ordner existiert und beschreibbar ist.</source>
        <translation>The file &quot;%1&quot; could not be created. Check that the folder exists and is writable.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist schreibgeschützt.</source>
        <translation>The file &quot;%1&quot; is write-protected.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht geschrieben werden: Der Datenträger ist voll. Eine frühere Datei dieses Namens bleibt erhalten.</source>
        <translation>The file &quot;%1&quot; could not be written: the disk is full. An earlier file of this name is kept.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht geschrieben werden. Prüfen Sie, ob der Ordner beschreibbar ist und genügend Platz bietet. Eine frühere Datei dieses Namens bleibt erhalten.</source>
        <translation>The file &quot;%1&quot; could not be written. Check that the folder is writable and has enough free space. An earlier file of this name is kept.</translation>
    </message>
    <message>
        <source>im Querformat</source>
        <translation>in landscape</translation>
    </message>
    <message>
        <source>im Hochformat</source>
        <translation>in portrait</translation>
    </message>
    <message>
        <source>Der Drucker &quot;%1&quot; kann nicht auf dem Papier des Designs (%2) drucken.
Soll stattdessen auf dem Papier gedruckt werden, das am Drucker eingestellt ist?</source>
        <translation>The printer &quot;%1&quot; cannot print on the paper of the design (%2).
Print on the paper set on the printer instead?</translation>
    </message>
    <message>
        <source>Die Druckdatei konnte nicht in &quot;%1&quot; geschrieben werden: Der Datenträger ist voll. Es wurde nichts gedruckt.</source>
        <translation>The print file could not be written in &quot;%1&quot;: the disk is full. Nothing was printed.</translation>
    </message>
    <message>
        <source>%1 stammt aus einer neueren Programmversion.
Ihre Zusatzangaben (Version %2, %3 Bytes) kann diese Version nicht lesen; beim Speichern gehen sie verloren.
Soll die Datei trotzdem überschrieben werden?</source>
        <translation>%1 comes from a newer version of the program.
Its additional settings (version %2, %3 bytes) cannot be read by this version and are lost when saving.
Replace the file anyway?</translation>
    </message>
    <message>
        <source>Die Datei endet, bevor das Design vollständig ist: Sie ist abgeschnitten oder beschädigt.</source>
        <translation>The file ends before the design is complete: it is cut off or damaged.</translation>
    </message>
    <message>
        <source>Der Datenträger ist voll. Eine frühere Datei dieses Namens bleibt erhalten.</source>
        <translation>The disk is full. An earlier file of this name is kept.</translation>
    </message>
    <message>
        <source>Die Datei ist beschädigt: Sie nennt ein Bild mit einem ungültigen Dateinamen.</source>
        <translation>The file is damaged: it names a picture with an invalid file name.</translation>
    </message>
    <message>
        <source>Der Bildname ist zu lang für die Designdatei. Die Datei wurde nicht gespeichert.</source>
        <translation>The picture name is too long for the design file. The file was not saved.</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>Exportieren</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>&amp;PDF - Vektoren, wie gedruckt</source>
        <translation>&amp;PDF - vectors, as printed</translation>
    </message>
    <message>
        <source>&amp;SVG - Vektoren</source>
        <translation>&amp;SVG - vectors</translation>
    </message>
    <message>
        <source>P&amp;NG - Bild</source>
        <translation>P&amp;NG - image</translation>
    </message>
    <message>
        <source>A&amp;uflösung (PNG):</source>
        <translation>&amp;Resolution (PNG):</translation>
    </message>
    <message>
        <source>S&amp;eiten (PDF, eine je Exemplar):</source>
        <translation>P&amp;ages (PDF, one per copy):</translation>
    </message>
    <message>
        <source>Die Kalibrierung des Druckers wird beim Export nicht angewandt: Die Datei gibt die Seite in ihrer wahren Größe wieder und druckt auf jedem richtig druckenden Gerät maßgenau.</source>
        <translation>The printer&apos;s calibration is not applied to the export: the file shows the page at its true size and prints true to scale on any correctly printing device.</translation>
    </message>
    <message>
        <source>Als %1-Datei exportieren</source>
        <translation>Export as %1 File</translation>
    </message>
    <message>
        <source>%1-Dateien (*.%2)</source>
        <translation>%1 files (*.%2)</translation>
    </message>
</context>
<context>
    <name>FilenameEdit</name>
    <message>
        <source>Durchsuchen</source>
        <translation>Browse</translation>
    </message>
</context>
<context>
    <name>FontColorDialog</name>
    <message>
        <source>Fa&amp;rbe:</source>
        <translation>Colo&amp;r:</translation>
    </message>
</context>
<context>
    <name>PaperSize</name>
    <message>
        <source>A3</source>
        <translation>A3</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>A5</source>
        <translation>A5</translation>
    </message>
    <message>
        <source>A6</source>
        <translation>A6</translation>
    </message>
    <message>
        <source>B5</source>
        <translation>B5</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Letter</translation>
    </message>
    <message>
        <source>Legal</source>
        <translation>Legal</translation>
    </message>
    <message>
        <source>Half Letter</source>
        <translation>Half Letter</translation>
    </message>
    <message>
        <source>Executive</source>
        <translation>Executive</translation>
    </message>
    <message>
        <source>Tabloid</source>
        <translation>Tabloid</translation>
    </message>
</context>
<context>
    <name>PaperSizeDialog</name>
    <message>
        <source>Benutzerdefiniertes Papierformat</source>
        <translation>Custom Paper Size</translation>
    </message>
    <message>
        <source>B&amp;reite:</source>
        <translation>&amp;Width:</translation>
    </message>
    <message>
        <source>&amp;Höhe:</source>
        <translation>&amp;Height:</translation>
    </message>
    <message>
        <source>Im Hochformat, von 50 bis 1000 mm.</source>
        <translation>In portrait, from 50 to 1000 mm.</translation>
    </message>
    <message>
        <source>A&amp;bbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>PdfFileChoice</name>
    <message>
        <source>PDF-Dateien (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Als PDF-Datei drucken</source>
        <translation>Print to PDF File</translation>
    </message>
</context>
<context>
    <name>PrintRunner</name>
    <message>
        <source>&quot;%1&quot; wird gedruckt ...</source>
        <translation>Printing &quot;%1&quot; ...</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Der Drucker ist angehalten. Der Druckauftrag wartet, bis der Drucker wieder freigegeben wird.</source>
        <translation>The printer is paused. The print job waits until the printer is resumed.</translation>
    </message>
    <message>
        <source>

Meldung des Drucksystems: </source>
        <translation>

Message from the print system: </translation>
    </message>
</context>
<context>
    <name>PrinterSetupDialog</name>
    <message>
        <source>Drucker einrichten</source>
        <translation>Printer Setup</translation>
    </message>
    <message>
        <source>&amp;Papierformat...</source>
        <translation>&amp;Paper Size...</translation>
    </message>
    <message>
        <source>&amp;Drucker:</source>
        <translation>P&amp;rinter:</translation>
    </message>
    <message>
        <source>Datei:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Papier:</source>
        <translation>Paper:</translation>
    </message>
    <message>
        <source>A&amp;bbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>PDF-Datei</source>
        <translation>PDF file</translation>
    </message>
    <message>
        <source>(wird beim Drucken erfragt)</source>
        <translation>(asked for when printing)</translation>
    </message>
    <message>
        <source>Querformat</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Hochformat</source>
        <translation>Portrait</translation>
    </message>
</context>
<context>
    <name>SchoolPresets</name>
    <message>
        <source>Lineatur 1</source>
        <translation>Ruling 1</translation>
    </message>
    <message>
        <source>Lineatur 2</source>
        <translation>Ruling 2</translation>
    </message>
    <message>
        <source>Lineatur 3</source>
        <translation>Ruling 3</translation>
    </message>
    <message>
        <source>Lineatur 3R (mit Rand)</source>
        <translation>Ruling 3R (with margin)</translation>
    </message>
    <message>
        <source>Lineatur 4</source>
        <translation>Ruling 4</translation>
    </message>
    <message>
        <source>Lineatur 9 (4 mit Rand)</source>
        <translation>Ruling 9 (4 with margin)</translation>
    </message>
    <message>
        <source>Lineatur 7 (kariert 7 mm)</source>
        <translation>Ruling 7 (grid 7 mm)</translation>
    </message>
    <message>
        <source>Lineatur 5 (kariert 5 mm)</source>
        <translation>Ruling 5 (grid 5 mm)</translation>
    </message>
    <message>
        <source>Lineatur 10 (5 mit Rand)</source>
        <translation>Ruling 10 (5 with margin)</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>Info</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Velmora Zeilwerk-Drucker 1.1</source>
        <translation>Velmora Zeilwerk-Drucker 1.1</translation>
    </message>
    <message>
        <source>Copyright © XXXX Velmora</source>
        <translation>Copyright © XXXX Velmora</translation>
    </message>
    <message>
        <source>Ihr persönliches Briefpapier – gestaltet am Bildschirm, gedruckt auf Ihrem Drucker.</source>
        <translation>Your personal writing paper – designed on the screen, printed on your printer.</translation>
    </message>
    <message>
        <source>Velmora Software</source>
        <translation>Velmora Software</translation>
    </message>
    <message>
        <source>Kleine Programme rund um Papier, Feder und Schreibtisch</source>
        <translation>Small programs for paper, pen and desk</translation>
    </message>
    <message>
        <source>Wir freuen uns über Ihre Anregungen und Wünsche.</source>
        <translation>We look forward to your suggestions and wishes.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TKalForm</name>
    <message>
        <source>Drucker kalibrieren...</source>
        <translation>Calibrate Printer...</translation>
    </message>
    <message>
        <source>Durch diese Funktion, werden die Ausdrucke sehr genau, führen Sie diesen Test für jeden neuen Drucker durch.</source>
        <translation>This makes your printouts very accurate. Run this test for every new printer.</translation>
    </message>
    <message>
        <source>Testrechteck drucken...</source>
        <translation>Print test rectangle...</translation>
    </message>
    <message>
        <source>Messen Sie auf dem Ausdruck die folgenden Werte ab und korrigieren Sie die aktuellen Einstellungen entsprechend.</source>
        <translation>Measure the following values on the printout and correct the current settings to match.</translation>
    </message>
    <message>
        <source>Abstand des Rechtecks zum linken Seitenrand:</source>
        <translation>Distance of the rectangle from the left edge of the page:</translation>
    </message>
    <message>
        <source>Abstand des Rechtecks zum oberen Seitenrand:</source>
        <translation>Distance of the rectangle from the top edge of the page:</translation>
    </message>
    <message>
        <source>Breite des Rechtecks:</source>
        <translation>Width of the rectangle:</translation>
    </message>
    <message>
        <source>Höhe des Rechtecks:</source>
        <translation>Height of the rectangle:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>alle Drucker</source>
        <translation>all printers</translation>
    </message>
    <message>
        <source>Kalibrierung für: %1</source>
        <translation>Calibration for: %1</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Velmora Zeilwerk-Drucker 1.1</source>
        <translation>Velmora Zeilwerk-Drucker 1.1</translation>
    </message>
    <message>
        <source>&amp;Neu</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Neue Datei erstellen</source>
        <translation>Create a new file</translation>
    </message>
    <message>
        <source>Ö&amp;ffnen...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>Datei öffnen...</source>
        <translation>Open a file...</translation>
    </message>
    <message>
        <source>Speichern &amp;unter...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>Datei speichern unter...</source>
        <translation>Save the file as...</translation>
    </message>
    <message>
        <source>&amp;Exportieren...</source>
        <translation>&amp;Export...</translation>
    </message>
    <message>
        <source>Seite als PDF, SVG oder PNG speichern...</source>
        <translation>Save the page as PDF, SVG or PNG...</translation>
    </message>
    <message>
        <source>&amp;Vorlagen...</source>
        <translation>&amp;Templates...</translation>
    </message>
    <message>
        <source>Fertiges Design aus den Vorlagen öffnen...</source>
        <translation>Open a ready-made design from the templates...</translation>
    </message>
    <message>
        <source>Als &amp;Standard für Neu</source>
        <translation>As &amp;Default for New</translation>
    </message>
    <message>
        <source>Aktuelles Design als Standard für Neu speichern</source>
        <translation>Save the current design as the default for New</translation>
    </message>
    <message>
        <source>Grundeinstellungen</source>
        <translation>Basic Settings</translation>
    </message>
    <message>
        <source>Grundeinstellungen - wählen Sie den zu erzeugenden Papiertyp aus</source>
        <translation>Basic settings - choose the type of paper to create</translation>
    </message>
    <message>
        <source>Programm Optionen...</source>
        <translation>Program Options...</translation>
    </message>
    <message>
        <source>Papiertyp</source>
        <translation>Paper type</translation>
    </message>
    <message>
        <source>Liniertes Papier</source>
        <translation>Lined paper</translation>
    </message>
    <message>
        <source>Kariertes Papier</source>
        <translation>Grid paper</translation>
    </message>
    <message>
        <source>Keine Linien</source>
        <translation>No lines</translation>
    </message>
    <message>
        <source>Eigenschaften liniertes Papier</source>
        <translation>Lined paper settings</translation>
    </message>
    <message>
        <source>Abstand der Linien:</source>
        <translation>Line spacing:</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Erste Linie auslassen</source>
        <translation>Leave out the first line</translation>
    </message>
    <message>
        <source>Letzte Linie auslassen</source>
        <translation>Leave out the last line</translation>
    </message>
    <message>
        <source>Eigenschaften kariertes Papier</source>
        <translation>Grid paper settings</translation>
    </message>
    <message>
        <source>Abstand der Linien horizontal:</source>
        <translation>Horizontal line spacing:</translation>
    </message>
    <message>
        <source>Abstand der Linien vertikal:</source>
        <translation>Vertical line spacing:</translation>
    </message>
    <message>
        <source>Linieneigenschaften</source>
        <translation>Line settings</translation>
    </message>
    <message>
        <source>Linienfarbe:</source>
        <translation>Line color:</translation>
    </message>
    <message>
        <source>Ljnienstärke:</source>
        <translation>Line width:</translation>
    </message>
    <message>
        <source>Punkte</source>
        <translation>points</translation>
    </message>
    <message>
        <source>Eigenschaften weitere Lineatur</source>
        <translation>Other ruling settings</translation>
    </message>
    <message>
        <source>Linien</source>
        <translation>lines</translation>
    </message>
    <message>
        <source>Ränder</source>
        <translation>Margins</translation>
    </message>
    <message>
        <source>Ränder - Treffen Sie die Einstellungen zu den Randlinien</source>
        <translation>Margins - make the settings for the margin lines</translation>
    </message>
    <message>
        <source>Rand Einstellungen....</source>
        <translation>Margin Settings...</translation>
    </message>
    <message>
        <source>Linker Rand</source>
        <translation>Left margin</translation>
    </message>
    <message>
        <source>Breite:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>Linie für linken Rand zeichnen</source>
        <translation>Draw a line for the left margin</translation>
    </message>
    <message>
        <source>Kein Linienmuster im Randbereich</source>
        <translation>No ruling in the margin</translation>
    </message>
    <message>
        <source>Rechter Rand</source>
        <translation>Right margin</translation>
    </message>
    <message>
        <source>Linie für rechten Rand zeichnen</source>
        <translation>Draw a line for the right margin</translation>
    </message>
    <message>
        <source>Zusätzlicher Rand für liniertes Papier</source>
        <translation>Extra margin for lined paper</translation>
    </message>
    <message>
        <source>Oben:</source>
        <translation>Top:</translation>
    </message>
    <message>
        <source>Unten:</source>
        <translation>Bottom:</translation>
    </message>
    <message>
        <source>Grafik einfügen</source>
        <translation>Insert Picture</translation>
    </message>
    <message>
        <source>Grafik einfügen - Sie können noch ein kleines Logo oder ähnliches auf dem Papier anordnen</source>
        <translation>Insert picture - you can place a small logo or the like on the paper</translation>
    </message>
    <message>
        <source>Grafik einfügen...</source>
        <translation>Insert Picture...</translation>
    </message>
    <message>
        <source>Grafik öffnen</source>
        <translation>Open picture</translation>
    </message>
    <message>
        <source>Dateiname:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Bildvorschau öffnen...</source>
        <translation>Preview picture...</translation>
    </message>
    <message>
        <source>Position der Grafik</source>
        <translation>Position of the picture</translation>
    </message>
    <message>
        <source>Oben links</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>Oben rechts</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>Unten links</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>Unten rechts</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <source>Horizontaler Abstand</source>
        <translation>Horizontal distance</translation>
    </message>
    <message>
        <source>Vertikaler Abstand</source>
        <translation>Vertical distance</translation>
    </message>
    <message>
        <source>Größe der Grafik</source>
        <translation>Size of the picture</translation>
    </message>
    <message>
        <source>Höhe:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Seitenverhältnis beibehalten</source>
        <translation>Keep aspect ratio</translation>
    </message>
    <message>
        <source>Hintergrund-Textur</source>
        <translation>Background Texture</translation>
    </message>
    <message>
        <source>Hintergrund-Textur -  Sie können nun noch einen Hintergrund für Ihr Zeilwerk wählen</source>
        <translation>Background texture - you can now choose a background for your Zeilwerk</translation>
    </message>
    <message>
        <source>Hintergrund Textur...</source>
        <translation>Background Texture...</translation>
    </message>
    <message>
        <source>Sichtbarkeits Einstellungen</source>
        <translation>Visibility settings</translation>
    </message>
    <message>
        <source>Textur in Graustufen umwandeln</source>
        <translation>Convert texture to grayscale</translation>
    </message>
    <message>
        <source>Textur aufhellen</source>
        <translation>Lighten texture</translation>
    </message>
    <message>
        <source>Sehr starke Aufhellung</source>
        <translation>Lighten very strongly</translation>
    </message>
    <message>
        <source>Linienfarbe verknüpfen</source>
        <translation>Merge line color</translation>
    </message>
    <message>
        <source>Nicht verknüpfen</source>
        <translation>Do not merge</translation>
    </message>
    <message>
        <source>Farben kombinieren</source>
        <translation>Combine colors</translation>
    </message>
    <message>
        <source>Hintergrundfarbe umkehren</source>
        <translation>Invert background color</translation>
    </message>
    <message>
        <source>Freier Text</source>
        <translation>Free Text</translation>
    </message>
    <message>
        <source>Freier Text - Sie können nun noch einen freien Text, der am Seitenende erscheint, einfügen</source>
        <translation>Free text - you can now add a free text that appears at the foot of the page</translation>
    </message>
    <message>
        <source>Freien Text einfügen...</source>
        <translation>Insert Free Text...</translation>
    </message>
    <message>
        <source>Freier Text:</source>
        <translation>Free text:</translation>
    </message>
    <message>
        <source>Schriftart...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Drucken - Sie können nun Ihr persönliches Zeilwerk ausdrucken</source>
        <translation>Print - you can now print your personal Zeilwerk</translation>
    </message>
    <message>
        <source>Ergebnis Drucken</source>
        <translation>Print the Result</translation>
    </message>
    <message>
        <source>Druckvorgang starten...</source>
        <translation>Start printing...</translation>
    </message>
    <message>
        <source>Klicken Sie hier, um einen anderen Drucker oder ein anderes Papierformat zu wählen</source>
        <translation>Click here to choose another printer or paper size</translation>
    </message>
    <message>
        <source>&amp;Drucker kalibrieren</source>
        <translation>&amp;Calibrate printer</translation>
    </message>
    <message>
        <source>Pa&amp;pier:</source>
        <translation>Pa&amp;per:</translation>
    </message>
    <message>
        <source>Hoch- oder Querformat des Papiers</source>
        <translation>Portrait or landscape paper</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>Druckt am oberen und linken Rand des Schreibbereichs ein Lineal mit Millimeterstrichen, an dem Sie die Kalibrierung mit einem Lineal nachmessen können</source>
        <translation>Prints a millimeter scale along the top and left edges of the writing area, against which you can check the calibration with a ruler</translation>
    </message>
    <message>
        <source>1:1 Vorschau des Ausdrucks</source>
        <translation>1:1 preview of the printout</translation>
    </message>
    <message>
        <source>Auf zur Velmora Homepage...</source>
        <translation>Go to the Velmora home page...</translation>
    </message>
    <message>
        <source>Informationen über das Programm</source>
        <translation>Information about the program</translation>
    </message>
    <message>
        <source>Hiermit verlassen Sie das Programm</source>
        <translation>Leave the program</translation>
    </message>
    <message>
        <source>Einrichten</source>
        <translation>Setup</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Programm beenden</source>
        <translation>Exit Program</translation>
    </message>
    <message>
        <source>Hiermit beenden Sie das Programm! Alle nicht gespeicherten Daten gehen verloren!</source>
        <translation>This ends the program! All unsaved data will be lost!</translation>
    </message>
    <message>
        <source>Es wurde kein Bild geladen!</source>
        <translation>No picture has been loaded!</translation>
    </message>
    <message>
        <source>Zeilwerk-Dateien (*.zwk)</source>
        <translation>Zeilwerk files (*.zwk)</translation>
    </message>
    <message>
        <source>Das aktuelle Design wurde als Standard für &quot;Neu&quot; gespeichert.</source>
        <translation>The current design has been saved as the default for &quot;New&quot;.</translation>
    </message>
    <message>
        <source>Ihr Standard für &quot;Neu&quot; (%1) konnte nicht gelesen werden: %2
Es gelten die ursprünglichen Werte.</source>
        <translation>Your default for &quot;New&quot; (%1) could not be read: %2
The original values apply.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; wird exportiert ...</source>
        <translation>Exporting &quot;%1&quot; ...</translation>
    </message>
    <message>
        <source>Zoll</source>
        <translation>in</translation>
    </message>
    <message>
        <source>Das Papierformat, auf dem das Design gedruckt wird</source>
        <translation>The paper size the design is printed on</translation>
    </message>
    <message>
        <source>Vom Drucker</source>
        <translation>From printer</translation>
    </message>
    <message>
        <source>Benutzerdefiniert...</source>
        <translation>Custom...</translation>
    </message>
    <message>
        <source>Hochformat</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Querformat</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Der gewählte Drucker ist ungültig.</source>
        <translation>The chosen printer is not valid.</translation>
    </message>
    <message>
        <source>Der Drucker meldet keinen bedruckbaren Bereich.</source>
        <translation>The printer reports no printable area.</translation>
    </message>
    <message>
        <source>Punktraster</source>
        <translation>Dot grid</translation>
    </message>
    <message>
        <source>Rasterpapier mit Hauptlinien</source>
        <translation>Graph paper with major lines</translation>
    </message>
    <message>
        <source>Schullineatur</source>
        <translation>School ruling</translation>
    </message>
    <message>
        <source>Seyès-Lineatur</source>
        <translation>Seyès ruling</translation>
    </message>
    <message>
        <source>Notenlinien</source>
        <translation>Music staves</translation>
    </message>
    <message>
        <source>Isometrisches Raster</source>
        <translation>Isometric grid</translation>
    </message>
    <message>
        <source>Linienmuster auch durch diese Texte &amp;zeichnen</source>
        <translation>Dra&amp;w the ruling through these texts too</translation>
    </message>
    <message>
        <source>Die Datei kann nicht gelesen werden.</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>Die Datei ist kein Bild, das das Programm lesen kann.</source>
        <translation>The file is not a picture this program can read.</translation>
    </message>
    <message>
        <source>Das Bild ist beschädigt.</source>
        <translation>The picture is damaged.</translation>
    </message>
    <message>
        <source>Das Bild ist zu groß.</source>
        <translation>The picture is too large.</translation>
    </message>
    <message>
        <source>Nicht genügend Speicher für das Bild.</source>
        <translation>Not enough memory for the picture.</translation>
    </message>
    <message>
        <source>Bild: %1</source>
        <translation>Picture: %1</translation>
    </message>
    <message>
        <source>Hintergrundtextur: %1</source>
        <translation>Background texture: %1</translation>
    </message>
    <message>
        <source>Das Design wurde ohne diese Bilder geöffnet:</source>
        <translation>The design was opened without these pictures:</translation>
    </message>
    <message>
        <source>&amp;Rückgängig</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Wiederholen</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Weitere Lineatur</source>
        <translation>Other r&amp;uling</translation>
    </message>
    <message>
        <source>&amp;Abstand der Punkte:</source>
        <translation>Dot &amp;spacing:</translation>
    </message>
    <message>
        <source>&amp;Punktgröße:</source>
        <translation>Dot si&amp;ze:</translation>
    </message>
    <message>
        <source>&amp;Abstand der Linien:</source>
        <translation>&amp;Line spacing:</translation>
    </message>
    <message>
        <source>&amp;Hauptlinie alle:</source>
        <translation>&amp;Major line every:</translation>
    </message>
    <message>
        <source>S&amp;tärke der Hauptlinien:</source>
        <translation>Major line &amp;width:</translation>
    </message>
    <message>
        <source>Fa&amp;rbe der Hauptlinien:</source>
        <translation>Major line &amp;color:</translation>
    </message>
    <message>
        <source>O&amp;berlänge:</source>
        <translation>A&amp;scender:</translation>
    </message>
    <message>
        <source>&amp;Mittelband:</source>
        <translation>&amp;x-height:</translation>
    </message>
    <message>
        <source>Vorl&amp;age:</source>
        <translation>&amp;Preset:</translation>
    </message>
    <message>
        <source>Unter&amp;länge:</source>
        <translation>Des&amp;cender:</translation>
    </message>
    <message>
        <source>&amp;Zwischenraum:</source>
        <translation>&amp;Gap:</translation>
    </message>
    <message>
        <source>Mittelban&amp;d farbig</source>
        <translation>Colored x-&amp;height band</translation>
    </message>
    <message>
        <source>&amp;Oberlinie</source>
        <translation>Ascender &amp;line</translation>
    </message>
    <message>
        <source>M&amp;ittellinie</source>
        <translation>&amp;Mean line</translation>
    </message>
    <message>
        <source>&amp;Grundlinie</source>
        <translation>&amp;Baseline</translation>
    </message>
    <message>
        <source>Un&amp;terlinie</source>
        <translation>Descender l&amp;ine</translation>
    </message>
    <message>
        <source>Fa&amp;rbe:</source>
        <translation>Colo&amp;r:</translation>
    </message>
    <message>
        <source>&amp;Kästchengröße:</source>
        <translation>&amp;Square size:</translation>
    </message>
    <message>
        <source>S&amp;tärke der Hilfslinien:</source>
        <translation>Guide line &amp;width:</translation>
    </message>
    <message>
        <source>Fa&amp;rbe der Hilfslinien:</source>
        <translation>Guide line &amp;color:</translation>
    </message>
    <message>
        <source>&amp;Linienabstand:</source>
        <translation>&amp;Line spacing:</translation>
    </message>
    <message>
        <source>&amp;Abstand der Systeme:</source>
        <translation>&amp;Staff spacing:</translation>
    </message>
    <message>
        <source>Seiten&amp;länge:</source>
        <translation>&amp;Side length:</translation>
    </message>
    <message>
        <source>Nu&amp;r Punkte</source>
        <translation>Dots on&amp;ly</translation>
    </message>
    <message>
        <source>Prüf&amp;lineal drucken (Millimeter oben und links)</source>
        <translation>Print check &amp;ruler (millimeters at top and left)</translation>
    </message>
</context>
<context>
    <name>TPresetsForm</name>
    <message>
        <source>Liniert (College, 7,1 mm)</source>
        <translation>Lined (college, 7.1 mm)</translation>
    </message>
    <message>
        <source>Kariert 5 mm</source>
        <translation>Grid 5 mm</translation>
    </message>
    <message>
        <source>Punktraster (Journal)</source>
        <translation>Dot grid (journal)</translation>
    </message>
    <message>
        <source>Millimeterpapier</source>
        <translation>Millimeter graph paper</translation>
    </message>
    <message>
        <source>Lineatur 1</source>
        <translation>School ruling 1</translation>
    </message>
    <message>
        <source>Lineatur 2</source>
        <translation>School ruling 2</translation>
    </message>
    <message>
        <source>Lineatur 3</source>
        <translation>School ruling 3</translation>
    </message>
    <message>
        <source>Lineatur 4</source>
        <translation>School ruling 4</translation>
    </message>
    <message>
        <source>Seyès</source>
        <translation>Seyès</translation>
    </message>
    <message>
        <source>Notenlinien</source>
        <translation>Music staves</translation>
    </message>
    <message>
        <source>Isometrisch</source>
        <translation>Isometric</translation>
    </message>
    <message>
        <source>Briefkopf mit Logo</source>
        <translation>Letterhead with logo</translation>
    </message>
    <message>
        <source>Vorlagen</source>
        <translation>Templates</translation>
    </message>
    <message>
        <source>Es wurden keine Vorlagen gefunden.</source>
        <translation>No templates were found.</translation>
    </message>
    <message>
        <source>Doppelklicken Sie auf eine Vorlage oder wählen Sie sie aus und klicken Sie auf &quot;Öffnen&quot;.</source>
        <translation>Double-click a template, or select it and click &quot;Open&quot;.</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>&quot;Neu&quot; setzt wieder die ursprünglichen Werte statt Ihres Standards</source>
        <translation>&quot;New&quot; sets the original values again instead of your default</translation>
    </message>
    <message>
        <source>Soll Ihr Standard für &quot;Neu&quot; gelöscht werden? &quot;Neu&quot; setzt danach wieder die ursprünglichen Werte.</source>
        <translation>Delete your default for &quot;New&quot;? &quot;New&quot; then sets the original values again.</translation>
    </message>
    <message>
        <source>Konnte &quot;%1&quot; nicht löschen!</source>
        <translation>Could not delete &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Standard für Neu &amp;zurücksetzen</source>
        <translation>&amp;Reset default for New</translation>
    </message>
</context>
<context>
    <name>TPrintForm</name>
    <message>
        <source>Bild drucken...</source>
        <translation>Print Picture...</translation>
    </message>
    <message>
        <source>Vorschau:</source>
        <translation>Preview:</translation>
    </message>
    <message>
        <source>Druckgröße</source>
        <translation>Print size</translation>
    </message>
    <message>
        <source>Seite voll nutzen</source>
        <translation>Use the whole page</translation>
    </message>
    <message>
        <source>Benutzerdefiniert</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Breite in %:</source>
        <translation>Width in %:</translation>
    </message>
    <message>
        <source>Höhe in %:</source>
        <translation>Height in %:</translation>
    </message>
    <message>
        <source>Druckoptionen</source>
        <translation>Print options</translation>
    </message>
    <message>
        <source>Seitenverhältnis beibehalten</source>
        <translation>Keep aspect ratio</translation>
    </message>
    <message>
        <source>Zentrierte Ausgabe</source>
        <translation>Centered output</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Drucker &amp;einrichten...</source>
        <translation>Printer &amp;Setup...</translation>
    </message>
    <message>
        <source>A&amp;bbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Die Druckeinstellungen konnten nicht gespeichert werden.</source>
        <translation>The print settings could not be saved.</translation>
    </message>
</context>
<context>
    <name>TViewPicForm</name>
    <message>
        <source>Bild betrachten...</source>
        <translation>View Picture...</translation>
    </message>
    <message>
        <source>Zurück...</source>
        <translation>Back...</translation>
    </message>
    <message>
        <source>&amp;Drucken</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Öffnen...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
</context>
<context>
    <name>TextBlocksEditor</name>
    <message>
        <source>Am Seitenkopf</source>
        <translation>At the head of the page</translation>
    </message>
    <message>
        <source>Am Seitenfuß</source>
        <translation>At the foot of the page</translation>
    </message>
    <message>
        <source>Abstand vom oberen Rand</source>
        <translation>Distance from the top edge</translation>
    </message>
    <message>
        <source>Abstand vom unteren Rand</source>
        <translation>Distance from the bottom edge</translation>
    </message>
    <message>
        <source>Linksbündig</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Zentriert</source>
        <translation>Centered</translation>
    </message>
    <message>
        <source>Rechtsbündig</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Noch %1 Byte frei</source>
        <translation>%1 bytes left</translation>
    </message>
    <message>
        <source>(leer)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>%1, %2 pt</source>
        <translation>%1, %2 pt</translation>
    </message>
    <message>
        <source>, fett</source>
        <translation>, bold</translation>
    </message>
    <message>
        <source>, kursiv</source>
        <translation>, italic</translation>
    </message>
    <message>
        <source>Höchstens %1 Blöcke</source>
        <translation>At most %1 blocks</translation>
    </message>
    <message>
        <source>Weitere &amp;Texte (z. B. Briefkopf mit Name und Anschrift):</source>
        <translation>&amp;More texts (e.g. a letterhead with name and address):</translation>
    </message>
    <message>
        <source>&amp;Hinzufügen</source>
        <translation>Add &amp;block</translation>
    </message>
    <message>
        <source>Entfe&amp;rnen</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Schr&amp;iftart...</source>
        <translation>&amp;Font...</translation>
    </message>
    <message>
        <source>Ste&amp;lle:</source>
        <translation>&amp;Place:</translation>
    </message>
    <message>
        <source>&amp;Ausrichtung:</source>
        <translation>A&amp;lignment:</translation>
    </message>
    <message>
        <source>Zeilena&amp;bstand:</source>
        <translation>Line &amp;spacing:</translation>
    </message>
</context>
</TS>
