// The Windows executable's resource files: the application manifest, read as XML, and the
// program icon's directory.
#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// The directory macro must expand to a string literal, since it is joined to "/" at compile time.
QString AppFile(const char* name) {
  return QStringLiteral(MSAPPROX_WINDOWS_DATA_DIR "/") + QLatin1String(name);
}

// One start tag as the reader met it; the path tells apart the two assemblyIdentity elements,
// which differ only in their parents.
struct TElement {
  QString path;  // names from the root, "/"-separated
  QXmlStreamAttributes attributes;
};

}  // namespace

class ResourceFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void manifestAsksForCommonControlsSixAndNothingElse();
  void iconIs32By32In16Colours();
};

void ResourceFilesTest::manifestAsksForCommonControlsSixAndNothingElse() {
  QFile file(AppFile("msapprox.manifest"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);

  QList<TElement> elements;
  // A stack of the elements now open: a start tag pushes its name, an end tag pops it.
  QStringList path;
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
      case QXmlStreamReader::StartDocument:
        QCOMPARE(xml.documentVersion(), QStringLiteral("1.0"));
        QCOMPARE(xml.documentEncoding().toString().toUpper(), QStringLiteral("UTF-8"));
        QVERIFY(xml.isStandaloneDocument());
        break;
      case QXmlStreamReader::StartElement:
        path << xml.name().toString();
        QCOMPARE(xml.namespaceUri(), QStringLiteral("urn:schemas-microsoft-com:asm.v1"));
        // The name is pushed first, so the path includes the element itself: with "assembly" open,
        // "dependency" is recorded as "assembly/dependency".
        elements.append({path.join(QLatin1Char('/')), xml.attributes()});
        break;
      case QXmlStreamReader::EndElement:
        // The reader reports an end for an empty-element tag too, so pushes and pops stay
        // balanced.
        path.removeLast();
        break;
      default:
        break;
    }
  }
  // Malformed XML also ends the loop, because atEnd() turns true on an error; only this check
  // tells it from a complete document.
  QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));

  // Exactly: the root, the program's own identity and one dependency on the common controls.
  QStringList paths;
  for (const TElement& element : elements) paths << element.path;
  // Compares in document order. A mismatch returns from the test here, so the indices 0 to 4 used
  // below exist.
  QCOMPARE(paths, QStringList({"assembly", "assembly/assemblyIdentity", "assembly/dependency",
                               "assembly/dependency/dependentAssembly",
                               "assembly/dependency/dependentAssembly/assemblyIdentity"}));
  // A missing attribute reads as an empty string and so fails the comparisons below.
  auto value = [](const TElement& element, const char* name) {
    return element.attributes.value(QLatin1String(name)).toString();
  };
  QCOMPARE(elements[0].attributes.size(), 1);  // the namespace declaration is no attribute
  QCOMPARE(value(elements[0], "manifestVersion"), QStringLiteral("1.0"));

  const TElement& own = elements[1];
  // The exact count together with the four names checked next rules out any further attribute.
  QCOMPARE(own.attributes.size(), 4);
  QCOMPARE(value(own, "type"), QStringLiteral("win32"));
  QVERIFY(!value(own, "name").isEmpty());
  QCOMPARE(value(own, "version"), QStringLiteral("1.0.0.0"));
  QCOMPARE(value(own, "processorArchitecture"), QStringLiteral("*"));

  QCOMPARE(elements[2].attributes.size(), 0);
  QCOMPARE(elements[3].attributes.size(), 0);
  const TElement& controls = elements[4];
  QCOMPARE(controls.attributes.size(), 6);
  QCOMPARE(value(controls, "type"), QStringLiteral("win32"));
  QCOMPARE(value(controls, "name"), QStringLiteral("Microsoft.Windows.Common-Controls"));
  QCOMPARE(value(controls, "version"), QStringLiteral("6.0.0.0"));
  QCOMPARE(value(controls, "publicKeyToken"), QStringLiteral("6595b64144ccf1df"));
  QCOMPARE(value(controls, "language"), QStringLiteral("*"));
  QCOMPARE(value(controls, "processorArchitecture"), QStringLiteral("*"));
}

// The icon file's directory (ICONDIR and its ICONDIRENTRY): one 32 x 32 image of 16 colours, 4
// bits per pixel.
void ResourceFilesTest::iconIs32By32In16Colours() {
  QFile file(AppFile("msapprox.ico"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The header takes 6 bytes and its single entry 16, so image data must follow; this also keeps
  // the reads below, up to byte 13, in bounds.
  QVERIFY(bytes.size() > 22);
  // Plain char may be signed: without the cast 0x80 would read as -128.
  auto byte = [&bytes](int i) { return static_cast<unsigned char>(bytes[i]); };
  // Little-endian, low byte first: the bytes 04 00 give 4 | (0 << 8) = 4.
  auto word = [&byte](int i) { return byte(i) | (byte(i + 1) << 8); };
  QCOMPARE(word(0), 0);  // reserved
  QCOMPARE(word(2), 1);  // an icon
  QCOMPARE(word(4), 1);  // one image
  // The entry starts at byte 6, right after the header.
  QCOMPARE(byte(6), 32);
  QCOMPARE(byte(7), 32);
  QCOMPARE(byte(8), 16);  // colours
  QCOMPARE(word(12), 4);  // bits per pixel
}

QTEST_APPLESS_MAIN(ResourceFilesTest)
#include "ResourceFilesTest.moc"
