// The committed pictures, read back through the resource paths the program
// uses: their sizes, palettes and the colours at places that tell whether a
// picture shows what it should.

#include <QImage>
#include <QRect>
#include <QSet>
#include <QtTest>

namespace {

// The standard 16-colour Windows palette that the icons are drawn in.
const QSet<QRgb> kWindows16 = {
    qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00), qRgb(0x80, 0x80, 0x00),
    qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80), qRgb(0x00, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0),
    qRgb(0x80, 0x80, 0x80), qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
    qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF),
};

constexpr QRgb kBlack = qRgb(0x00, 0x00, 0x00);
constexpr QRgb kMaroon = qRgb(0x80, 0x00, 0x00);
constexpr QRgb kGreen = qRgb(0x00, 0x80, 0x00);
constexpr QRgb kOlive = qRgb(0x80, 0x80, 0x00);
constexpr QRgb kTeal = qRgb(0x00, 0x80, 0x80);
constexpr QRgb kSilver = qRgb(0xC0, 0xC0, 0xC0);
constexpr QRgb kGrey = qRgb(0x80, 0x80, 0x80);
constexpr QRgb kRed = qRgb(0xFF, 0x00, 0x00);
constexpr QRgb kLime = qRgb(0x00, 0xFF, 0x00);
constexpr QRgb kYellow = qRgb(0xFF, 0xFF, 0x00);
constexpr QRgb kBlue = qRgb(0x00, 0x00, 0xFF);
constexpr QRgb kAqua = qRgb(0x00, 0xFF, 0xFF);
constexpr QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);

QImage loadPicture(const QString &path)
{
    QImage image(path);
    if (image.isNull())
        qFatal("cannot load %s", qPrintable(path));
    return image;
}

QSet<QRgb> coloursOf(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

int countInRect(const QImage &image, const QRect &rect, QRgb colour)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) == colour)
                ++n;
    return n;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void icons_data();
    void icons();
    void iconAreas_data();
    void iconAreas();
};

void TestPictures::icons_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("side");

    QTest::newRow("program icon") << ":/icons/torvik" << 32;
    QTest::newRow("Easter egg") << ":/icons/easter" << 16;
    QTest::newRow("About picture") << ":/pictures/about" << 32;
}

// Square, opaque, and drawn only in the 16 Windows colours.
void TestPictures::icons()
{
    QFETCH(QString, path);
    QFETCH(int, side);

    const QImage image = loadPicture(path);
    QCOMPARE(image.size(), QSize(side, side));
    QVERIFY(!image.hasAlphaChannel());
    for (QRgb entry : image.colorTable())
        QCOMPARE(qAlpha(entry), 255);
    QVERIFY(image.colorCount() <= 16);

    const QSet<QRgb> colours = coloursOf(image);
    QVERIFY(colours.size() <= 16);
    for (QRgb colour : colours)
        QVERIFY2(kWindows16.contains(colour),
                 qPrintable(QStringLiteral("%1 is not a Windows colour").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
}

void TestPictures::iconAreas_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<int>("atLeast"); // -1: every pixel of the area
    QTest::addColumn<int>("atMost");

    const int all = -1;
    const int any = 1 << 20;
    // Program icon: sun and rays over a cyan sky, a teal hill left, a blue hill right.
    QTest::newRow("icon: sky across the top") << ":/icons/torvik" << QRect(0, 0, 32, 2) << kAqua << all << any;
    QTest::newRow("icon: sun above the hills") << ":/icons/torvik" << QRect(11, 14, 10, 7) << kYellow << all << any;
    QTest::newRow("icon: ray straight up") << ":/icons/torvik" << QRect(15, 3, 2, 7) << kYellow << all << any;
    QTest::newRow("icon: ray to the left") << ":/icons/torvik" << QRect(0, 20, 5, 2) << kYellow << all << any;
    QTest::newRow("icon: ray to the upper right") << ":/icons/torvik" << QRect(22, 6, 7, 7) << kYellow << 6 << any;
    QTest::newRow("icon: teal hill") << ":/icons/torvik" << QRect(0, 23, 12, 9) << kTeal << 80 << any;
    QTest::newRow("icon: blue strokes on it") << ":/icons/torvik" << QRect(0, 23, 12, 9) << kBlue << 3 << 20;
    QTest::newRow("icon: blue hill") << ":/icons/torvik" << QRect(20, 24, 12, 8) << kBlue << 70 << any;
    QTest::newRow("icon: grey strokes on it") << ":/icons/torvik" << QRect(20, 24, 12, 8) << kGrey << 3 << 20;
    QTest::newRow("icon: no grey on the teal hill") << ":/icons/torvik" << QRect(0, 23, 12, 9) << kGrey << 0 << 0;
    QTest::newRow("icon: hills cover the bottom") << ":/icons/torvik" << QRect(0, 31, 32, 1) << kYellow << 0 << 0;

    // Easter egg: yellow egg with red and dark-green ornaments on black.
    QTest::newRow("egg: black corners") << ":/icons/easter" << QRect(0, 0, 3, 3) << kBlack << all << any;
    QTest::newRow("egg: black bottom row") << ":/icons/easter" << QRect(0, 15, 16, 1) << kBlack << all << any;
    QTest::newRow("egg: yellow shell") << ":/icons/easter" << QRect(3, 1, 10, 14) << kYellow << 60 << any;
    QTest::newRow("egg: red ornaments") << ":/icons/easter" << QRect(3, 1, 10, 14) << kRed << 8 << any;
    QTest::newRow("egg: dark-green ornaments") << ":/icons/easter" << QRect(3, 1, 10, 14) << kGreen << 8 << any;

    // About picture: sun on the horizon at the left, sea below, palm island at the right.
    QTest::newRow("about: sky at the top") << ":/pictures/about" << QRect(0, 0, 32, 4) << kAqua << all << any;
    QTest::newRow("about: sea in the lower third") << ":/pictures/about" << QRect(0, 22, 32, 10) << kBlue << 250 << any;
    QTest::newRow("about: lighter waves") << ":/pictures/about" << QRect(0, 22, 32, 10) << kAqua << 10 << 80;
    QTest::newRow("about: sun on the left") << ":/pictures/about" << QRect(1, 15, 13, 6) << kYellow << 50 << any;
    QTest::newRow("about: white specks in it") << ":/pictures/about" << QRect(1, 15, 13, 6) << kWhite << 2 << 8;
    QTest::newRow("about: rays up to the right") << ":/pictures/about" << QRect(10, 4, 12, 13) << kYellow << 12 << any;
    QTest::newRow("about: no sun on the right") << ":/pictures/about" << QRect(24, 0, 8, 21) << kYellow << 0 << 0;
    QTest::newRow("about: olive island") << ":/pictures/about" << QRect(18, 16, 14, 6) << kOlive << 15 << any;
    QTest::newRow("about: pale shore") << ":/pictures/about" << QRect(16, 16, 16, 6) << kSilver << 6 << any;
    QTest::newRow("about: dark red trunk") << ":/pictures/about" << QRect(22, 8, 7, 13) << kMaroon << 6 << any;
    QTest::newRow("about: green fronds") << ":/pictures/about" << QRect(16, 4, 16, 10) << kLime << 10 << any;
    QTest::newRow("about: darker frond tips") << ":/pictures/about" << QRect(16, 4, 16, 10) << kGreen << 2 << any;
}

// Each part of a picture is where it belongs, in its colour.
void TestPictures::iconAreas()
{
    QFETCH(QString, path);
    QFETCH(QRect, area);
    QFETCH(QRgb, colour);
    QFETCH(int, atLeast);
    QFETCH(int, atMost);

    const QImage image = loadPicture(path);
    QVERIFY(image.rect().contains(area));
    const int n = countInRect(image, area, colour);
    const int least = atLeast < 0 ? area.width() * area.height() : atLeast;
    QVERIFY2(n >= least && n <= atMost,
             qPrintable(QStringLiteral("%1 pixels of the colour, expected %2..%3").arg(n).arg(least).arg(atMost)));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
