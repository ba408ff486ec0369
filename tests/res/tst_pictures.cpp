// The committed pictures, read back through the resource paths the program
// uses: their sizes, palettes and the colours at places that tell whether a
// picture shows what it should.

#include <QImage>
#include <QLineF>
#include <QPolygonF>
#include <QRect>
#include <QSet>
#include <QtTest>

#include <cmath>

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

// The maps' own colours.
constexpr QRgb kMapWhite = qRgb(0xFC, 0xFE, 0xFC);
constexpr QRgb kMapBlack = qRgb(0x04, 0x02, 0x04);
constexpr QRgb kMapCyan = qRgb(0x04, 0xEE, 0xEC);
constexpr QRgb kSlovakRed = qRgb(0xEC, 0x02, 0x04);
constexpr QRgb kEuropeRed = qRgb(0xFC, 0x02, 0x04);
constexpr QRgb kMapBlue = qRgb(0x04, 0x02, 0xEC);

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

bool isAt(const QImage &image, int x, int y, QRgb colour) { return image.valid(x, y) && image.pixel(x, y) == colour; }

// A crossing of two one-pixel lines, one running roughly down and one roughly
// across: black here, and black again three pixels away in all four directions
// (give or take a pixel for the slant of the lines).
bool isCrossing(const QImage &image, int x, int y)
{
    if (!isAt(image, x, y, kMapBlack))
        return false;
    for (int d : {-3, 3}) {
        bool down = false;
        bool across = false;
        for (int e : {-1, 0, 1}) {
            down = down || isAt(image, x + e, y + d, kMapBlack);
            across = across || isAt(image, x + d, y + e, kMapBlack);
        }
        if (!down || !across)
            return false;
    }
    return true;
}

bool hasCrossingIn(const QImage &image, const QRect &window)
{
    for (int y = window.top(); y <= window.bottom(); ++y)
        for (int x = window.left(); x <= window.right(); ++x)
            if (isCrossing(image, x, y))
                return true;
    return false;
}

// Lengths of the runs of `colour` down one column.
QList<int> runsDownColumn(const QImage &image, int x, QRgb colour)
{
    QList<int> runs;
    int run = 0;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) == colour) {
            ++run;
        } else if (run > 0) {
            runs.append(run);
            run = 0;
        }
    }
    if (run > 0)
        runs.append(run);
    return runs;
}

// Points of the circular arc through a, b and c, from a to c.
QList<QPointF> arcThrough(QPointF a, QPointF b, QPointF c, int steps)
{
    const double d = 2 * (a.x() * (b.y() - c.y()) + b.x() * (c.y() - a.y()) + c.x() * (a.y() - b.y()));
    const auto sq = [](QPointF p) { return p.x() * p.x() + p.y() * p.y(); };
    const QPointF centre((sq(a) * (b.y() - c.y()) + sq(b) * (c.y() - a.y()) + sq(c) * (a.y() - b.y())) / d,
                         (sq(a) * (c.x() - b.x()) + sq(b) * (a.x() - c.x()) + sq(c) * (b.x() - a.x())) / d);
    const double radius = QLineF(centre, a).length();
    const double from = std::atan2(a.y() - centre.y(), a.x() - centre.x());
    const double to = std::atan2(c.y() - centre.y(), c.x() - centre.x());
    QList<QPointF> points;
    for (int i = 0; i <= steps; ++i) {
        const double t = from + (to - from) * i / steps;
        points.append(centre + QPointF(std::cos(t), std::sin(t)) * radius);
    }
    return points;
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    return QLineF(p, a + ab * t).length();
}

// The map of Europe's frame, 0-30 E by 35-60 N: the 60th and 35th parallels
// are arcs through their ends and their lowest point on the 15th meridian.
QPolygonF europeFrame()
{
    QPolygonF frame;
    for (QPointF p : arcThrough({117, 30}, {247.5, 43}, {380, 33}, 64))
        frame << p;
    for (QPointF p : arcThrough({463, 435}, {247.5, 452}, {36, 431}, 64))
        frame << p;
    return frame; // the meridians 30 E and 0 E close it as straight edges
}

struct Place {
    const char *name;
    int x;
    int y;
};

// Ring centres on the map of Slovakia.
const Place kPlaces[] = {
    {"Krakov", 355, 65}, {"Ostrava", 222, 96},   {"Olomouc", 137, 130}, {"BJ", 465, 160}, {"ZA", 258, 175},
    {"Brno", 83, 182},   {"RK", 304, 194},       {"PP", 385, 196},      {"PO", 464, 199}, {"TN", 201, 221},
    {"MI", 521, 227},    {"PD", 251, 235},       {"KE", 467, 235},      {"BB", 294, 240}, {"RV", 407, 246},
    {"SE", 145, 247},    {"PN", 182, 259},       {"TO", 215, 260},      {"ZV", 292, 261}, {"Mukačevo", 591, 263},
    {"MA", 117, 278},    {"TT", 162, 288},       {"LC", 338, 292},      {"NR", 203, 296}, {"LV", 248, 307},
    {"Viedeň", 60, 309}, {"BA", 123, 315},       {"Miškolc", 430, 317}, {"DS", 165, 339}, {"NZ", 211, 341},
    {"", 256, 361},      {"Budapešť", 290, 401}, {"Sliač", 295, 253},
};

// Ends of the graticule lines on the map of Slovakia.
struct MeridianEnds {
    int degrees;
    double top;    // x at y = 48
    double bottom; // x at y = 425
};
const MeridianEnds kMeridians[] = {{17, 117, 111}, {18, 197, 196}, {19, 278, 281}, {20, 359, 366},
                                   {21, 440, 452}, {22, 519, 536}, {23, 600, 620}};
struct ParallelEnds {
    int degrees;
    double left;  // y at x = 37
    double right; // y at x = 625
};
const ParallelEnds kParallels[] = {{50, 73, 58}, {49, 205, 191}, {48, 335, 322}};

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void icons_data();
    void icons();
    void iconAreas_data();
    void iconAreas();

    void maps_data();
    void maps();
    void finerMapsShowTheSameMap_data();
    void finerMapsShowTheSameMap();
    void slovakiaRings_data();
    void slovakiaRings();
    void slovakiaHomeIsRed();
    void slovakiaAreas_data();
    void slovakiaAreas();
    void slovakiaGraticule();
    void slovakiaBordersAreThreePixelsWide();
    void europeGraticule_data();
    void europeGraticule();
    void europeNothingRedOutsideTheFrame();
    void europeCoasts();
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
        QVERIFY2(
            kWindows16.contains(colour),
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

void TestPictures::maps_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QRgb>>("colours");

    // Each also drawn for screens of 2 and 3 pixels to a point, in Qt's names.
    for (int scale : {1, 2, 3}) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        QTest::addRow("Slovakia%s", qPrintable(suffix))
            << ":/maps/slovakia" + suffix << QSize(644, 453) * scale
            << QList<QRgb>{kMapWhite, kMapBlack, kMapCyan, kSlovakRed, kMapBlue};
        QTest::addRow("Europe%s", qPrintable(suffix))
            << ":/maps/europe" + suffix << QSize(474, 460) * scale << QList<QRgb>{kMapWhite, kMapBlack, kEuropeRed};
    }
}

// Palette pictures of their size that use exactly their own colours.
void TestPictures::maps()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(QList<QRgb>, colours);

    const QImage image = loadPicture(path);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), QImage::Format_Indexed8);
    QVERIFY(image.colorCount() <= 16);
    QVERIFY(!image.hasAlphaChannel());

    const QSet<QRgb> used = coloursOf(image);
    QCOMPARE(used, QSet<QRgb>(colours.begin(), colours.end()));
}

void TestPictures::finerMapsShowTheSameMap_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("scale");
    for (const char *map : {"slovakia", "europe"})
        for (int scale : {2, 3})
            QTest::addRow("%s@%dx", map, scale) << QStringLiteral(":/maps/%1").arg(QLatin1String(map)) << scale;
}

// The finer pictures show the same map in the same place: nearly every pixel
// of the coarse one finds its colour in its block of the finer one (give or
// take a pixel of the coarse grid, for lines drawn on a finer grid), and
// nearly every block of the finer one shows a colour that the coarse one has
// there.
void TestPictures::finerMapsShowTheSameMap()
{
    QFETCH(QString, path);
    QFETCH(int, scale);

    const QImage coarse = loadPicture(path).convertToFormat(QImage::Format_RGB32);
    const QImage fine = loadPicture(path + QStringLiteral("@%1x").arg(scale)).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(fine.size(), coarse.size() * scale);

    const auto blockHas = [&](const QImage &image, QRect block, QRgb colour) {
        block = block.intersected(image.rect());
        for (int y = block.top(); y <= block.bottom(); ++y)
            for (int x = block.left(); x <= block.right(); ++x)
                if (image.pixel(x, y) == colour)
                    return true;
        return false;
    };
    int coarseFound = 0;
    int fineFound = 0;
    for (int y = 0; y < coarse.height(); ++y) {
        for (int x = 0; x < coarse.width(); ++x) {
            const QRect around(QPoint(x - 1, y - 1) * scale, QSize(3, 3) * scale);
            coarseFound += blockHas(fine, around, coarse.pixel(x, y));
            const QRgb middle = fine.pixel(x * scale + scale / 2, y * scale + scale / 2);
            fineFound += blockHas(coarse, QRect(x - 1, y - 1, 3, 3), middle);
        }
    }
    const int all = coarse.width() * coarse.height();
    QVERIFY2(coarseFound >= all * 0.995, qPrintable(QStringLiteral("%1 of %2").arg(coarseFound).arg(all)));
    QVERIFY2(fineFound >= all * 0.995, qPrintable(QStringLiteral("%1 of %2").arg(fineFound).arg(all)));
}

void TestPictures::slovakiaRings_data()
{
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<QString>("name");

    for (const Place &place : kPlaces)
        QTest::newRow(*place.name ? place.name : "ring without a name")
            << QPoint(place.x, place.y) << QString::fromUtf8(place.name);
}

// Every place is a ring about six pixels across, blue (Sliač red), with its
// name written just to its right; the ring without a name has nothing there.
void TestPictures::slovakiaRings()
{
    QFETCH(QPoint, centre);
    QFETCH(QString, name);

    const QImage image = loadPicture(":/maps/slovakia");
    const QRgb colour = name == QStringLiteral("Sliač") ? kSlovakRed : kMapBlue;

    int onRing = 0;
    int inside = 0;
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const double r = std::hypot(dx, dy);
            const bool hit = image.pixel(centre.x() + dx, centre.y() + dy) == colour;
            if (r >= 2.0 && r <= 3.7)
                onRing += hit;
            else if (r < 1.5)
                inside += hit;
        }
    }
    QVERIFY2(onRing >= 10, qPrintable(QStringLiteral("%1 ring pixels").arg(onRing)));
    QCOMPARE(inside, 0);

    const QRect label(centre.x() + 4, centre.y() - 6, 24, 13);
    const int letters = countInRect(image, label.intersected(image.rect()), kMapBlue)
                        + countInRect(image, label.intersected(image.rect()), kSlovakRed);
    if (name.isEmpty())
        QCOMPARE(countInRect(image, label, kMapBlue), 0);
    else
        QVERIFY2(letters >= 12, qPrintable(QStringLiteral("%1 letter pixels").arg(letters)));
}

// The place preset at start-up stands out: its ring and name are red, not blue.
void TestPictures::slovakiaHomeIsRed()
{
    const QImage image = loadPicture(":/maps/slovakia");
    const QRect ring(292, 250, 7, 7);
    QCOMPARE(countInRect(image, ring, kMapBlue), 0);
    const QRect name(300, 246, 26, 12);
    QVERIFY(countInRect(image, name, kSlovakRed) >= 20);
    QCOMPARE(countInRect(image, name, kMapBlue), 0);
}

void TestPictures::slovakiaAreas_data()
{
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<QRgb>("colour");

    // Well inside the country, away from lines and names: the cyan fill.
    QTest::newRow("Liptov") << QPoint(330, 225) << kMapCyan;
    QTest::newRow("Ponitrie") << QPoint(230, 250) << kMapCyan;
    QTest::newRow("Spiš") << QPoint(420, 215) << kMapCyan;
    QTest::newRow("Záhorie") << QPoint(160, 270) << kMapCyan;
    QTest::newRow("Zemplín") << QPoint(500, 210) << kMapCyan;
    QTest::newRow("Gemer") << QPoint(350, 270) << kMapCyan;
    // Neighbouring countries stay white.
    QTest::newRow("Poland") << QPoint(420, 100) << kMapWhite;
    QTest::newRow("Hungary") << QPoint(300, 380) << kMapWhite;
    QTest::newRow("Moravia") << QPoint(150, 160) << kMapWhite;
    QTest::newRow("Ukraine") << QPoint(600, 200) << kMapWhite;
}

void TestPictures::slovakiaAreas()
{
    QFETCH(QPoint, centre);
    QFETCH(QRgb, colour);

    const QImage image = loadPicture(":/maps/slovakia");
    const QRect block(centre - QPoint(4, 4), QSize(9, 9));
    QCOMPARE(countInRect(image, block, colour), 81);
}

// Meridians 17-23 E and parallels 48-50 N cross where their ends say, the
// parallels sagging a few pixels below the straight line between their ends
// (they are arcs). Three crossings lie under the red borders. Every line
// carries its degree label beyond its end.
void TestPictures::slovakiaGraticule()
{
    const QImage image = loadPicture(":/maps/slovakia");
    const QSet<QPair<int, int>> underBorders = {{18, 50}, {18, 49}, {23, 48}};

    for (const MeridianEnds &m : kMeridians) {
        for (const ParallelEnds &p : kParallels) {
            if (underBorders.contains({m.degrees, p.degrees}))
                continue;
            // Where the straight lines between the ends meet.
            double x = m.top;
            double y = p.left;
            for (int i = 0; i < 10; ++i) {
                x = m.top + (y - 48) * (m.bottom - m.top) / (425 - 48);
                y = p.left + (x - 37) * (p.right - p.left) / (625 - 37);
            }
            const QRect window(qRound(x) - 3, qRound(y) - 2, 7, 10);
            QVERIFY2(hasCrossingIn(image, window),
                     qPrintable(QStringLiteral("no crossing of %1 E and %2 N near (%3, %4)")
                                    .arg(m.degrees)
                                    .arg(p.degrees)
                                    .arg(x, 0, 'f', 0)
                                    .arg(y, 0, 'f', 0)));
        }
    }

    for (const MeridianEnds &m : kMeridians) {
        const QRect end(qRound(m.top) - 2, 48, 5, 1);
        QVERIFY2(countInRect(image, end, kMapBlack) > 0, qPrintable(QStringLiteral("%1 E top").arg(m.degrees)));
        const QRect label(qRound(m.top) - 14, 30, 30, 16);
        QVERIFY2(countInRect(image, label, kMapBlack) >= 30, qPrintable(QString::number(m.degrees)));
        QCOMPARE(countInRect(image, QRect(qRound(m.top) - 3, 20, 7, 10), kMapBlack), 0); // nothing above it
    }
    for (const ParallelEnds &p : kParallels) {
        const QRect label(3, qRound(p.left) - 8, 32, 16);
        QVERIFY2(countInRect(image, label, kMapBlack) >= 30, qPrintable(QString::number(p.degrees)));
    }
}

// Columns that cross Slovakia from north to south meet its border twice, in
// red lines about three pixels wide, and no other border.
void TestPictures::slovakiaBordersAreThreePixelsWide()
{
    const QImage image = loadPicture(":/maps/slovakia");
    for (int x : {290, 360, 430}) {
        const QList<int> runs = runsDownColumn(image, x, kSlovakRed);
        QCOMPARE(runs.size(), 2);
        for (int run : runs)
            QVERIFY2(run >= 3 && run <= 5, qPrintable(QStringLiteral("column %1: run of %2").arg(x).arg(run)));
    }
}

void TestPictures::europeGraticule_data()
{
    QTest::addColumn<int>("latitude");
    QTest::addColumn<QList<int>>("rows"); // where it crosses 0, 15 and 30 E

    QTest::newRow("60 N") << 60 << QList<int>{30, 43, 33};
    QTest::newRow("55 N") << 55 << QList<int>{110, 128, 113};
    QTest::newRow("50 N") << 50 << QList<int>{190, 208, 192};
    QTest::newRow("45 N") << 45 << QList<int>{272, 290, 274};
    QTest::newRow("40 N") << 40 << QList<int>{350, 371, 353};
    QTest::newRow("35 N") << 35 << QList<int>{431, 452, 435};
}

// The parallels cross the frame's meridians and the vertical 15th meridian
// at their rows, and run on as ticks to their labels left of the frame.
void TestPictures::europeGraticule()
{
    QFETCH(int, latitude);
    QFETCH(QList<int>, rows);

    const QImage image = loadPicture(":/maps/europe");
    // The outer meridians are straight lines between the frame corners.
    const auto column = [](QPointF top, QPointF bottom, int y) {
        return qRound(top.x() + (y - top.y()) * (bottom.x() - top.x()) / (bottom.y() - top.y()));
    };
    const int west = column({117, 30}, {36, 431}, rows[0]);
    const int east = column({380, 33}, {463, 435}, rows[2]);

    // On the west edge the parallel runs on as a tick, so the lines cross;
    // on the east edge it ends. The frame's corners are crossings only where
    // a tick leaves them.
    QVERIFY2(countInRect(image, QRect(west - 1, rows[0], 3, 1), kMapBlack) > 0, "0 E");
    QVERIFY2(countInRect(image, QRect(east - 1, rows[2], 3, 1), kMapBlack) > 0, "30 E");
    QVERIFY2(countInRect(image, QRect(247, rows[1], 2, 1), kMapBlack) > 0, "15 E");
    if (latitude != 35) {
        QVERIFY(hasCrossingIn(image, QRect(west - 1, rows[0] - 1, 3, 3)));
        QVERIFY(hasCrossingIn(image, QRect(246, rows[1] - 1, 4, 3)));
    }
    // 15 E is vertical: black straight down through the crossing.
    for (int y = rows[1] - 5; y <= qMin(rows[1] + 5, 452); ++y)
        QVERIFY(isAt(image, 247, y, kMapBlack) || isAt(image, 248, y, kMapBlack));

    // Tick and label to the left of the frame.
    QVERIFY(countInRect(image, QRect(west - 7, rows[0] - 2, 5, 5), kMapBlack) >= 3);
    QVERIFY(countInRect(image, QRect(qMax(0, west - 40), rows[0] - 8, 31, 16), kMapBlack) >= 25);
}

// Coasts and borders are cut at the frame: nothing red beyond it.
void TestPictures::europeNothingRedOutsideTheFrame()
{
    const QImage image = loadPicture(":/maps/europe");
    const QPolygonF frame = europeFrame();
    constexpr double kTolerance = 1.5; // pixels

    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != kEuropeRed)
                continue;
            ++red;
            const QPointF p(x, y);
            if (frame.containsPoint(p, Qt::OddEvenFill))
                continue;
            double nearest = 1e9;
            for (qsizetype i = 0; i < frame.size(); ++i)
                nearest = std::min(nearest, distanceToSegment(p, frame[i], frame[(i + 1) % frame.size()]));
            QVERIFY2(nearest <= kTolerance,
                     qPrintable(QStringLiteral("red at (%1, %2), %3 px outside").arg(x).arg(y).arg(nearest)));
        }
    }
    QVERIFY(red > 0);
}

// Coastlines and borders across the whole frame, from the Baltic to Africa.
void TestPictures::europeCoasts()
{
    const QImage image = loadPicture(":/maps/europe");
    const struct {
        const char *where;
        QRect area;
    } regions[] = {
        {"Denmark and the Baltic", QRect(150, 60, 250, 90)},
        {"Alps and Balkans", QRect(120, 220, 300, 80)},
        {"Italy", QRect(150, 280, 110, 120)},
        {"Greece and Asia Minor", QRect(300, 330, 160, 100)},
        {"North Africa", QRect(100, 390, 150, 50)},
    };
    for (const auto &region : regions)
        QVERIFY2(countInRect(image, region.area, kEuropeRed) >= 100, region.where);
    // No filled areas: red stays a thin line.
    QVERIFY(countInRect(image, image.rect(), kEuropeRed) < image.width() * image.height() / 10);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
