// The launcher icons of the desktop's icon theme: the 32 px one is the
// program icon itself; the larger ones, drawn from the scalable icon, show
// the same picture in the same colours, each part where it is on the 32 px
// grid.

#include <QImage>
#include <QRect>
#include <QtTest>

namespace {

constexpr QRgb kAqua = qRgb(0x00, 0xFF, 0xFF);
constexpr QRgb kYellow = qRgb(0xFF, 0xFF, 0x00);
constexpr QRgb kTeal = qRgb(0x00, 0x80, 0x80);
constexpr QRgb kBlue = qRgb(0x00, 0x00, 0xFF);
constexpr QRgb kGrey = qRgb(0x80, 0x80, 0x80);

QImage launcherIcon(int size)
{
    return QImage(QStringLiteral(TORVIK_ICONS_DIR "/torvik-%1.png").arg(size)).convertToFormat(QImage::Format_ARGB32);
}

// The colours of the program icon's picture.
const QList<QRgb> kIconColours = {kAqua, kYellow, kTeal, kBlue, kGrey};

int distance2(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// The icon colour a pixel shows: the nearest of kIconColours (smoothed edges
// mix two of them), or 0 when the pixel is near none of them.
QRgb iconColourOf(QRgb pixel)
{
    QRgb best = 0;
    int bestDistance = 48 * 48 * 3; // farther is no icon colour at all
    for (QRgb colour : kIconColours)
        if (const int d = distance2(pixel, colour); d < bestDistance) {
            best = colour;
            bestDistance = d;
        }
    return best;
}

// Share of the pixels of `area` that show `colour`.
double share(const QImage &image, const QRect &area, QRgb colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += iconColourOf(image.pixel(x, y) | 0xFF000000) == colour;
    return double(n) / (area.width() * area.height());
}

} // namespace

class TestLauncherIcons : public QObject {
    Q_OBJECT

private slots:
    void smallestIsTheProgramIcon()
    {
        const QImage program = QImage(QStringLiteral(":/icons/torvik")).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(launcherIcon(32), program);
    }

    void drawnIconsAsAWhole_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {48, 64, 128, 256})
            QTest::addRow("%d px", size) << size;
    }
    void drawnIconsAsAWhole()
    {
        QFETCH(int, size);
        const QImage icon = launcherIcon(size);
        QCOMPARE(icon.size(), QSize(size, size));
        // Opaque, like the program icon, and nearly all in its colours.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                QCOMPARE(qAlpha(icon.pixel(x, y)), 255);
        QVERIFY(share(icon, icon.rect(), 0) < 0.05);
        // Drawn for the size, not the 32 px blocks enlarged.
        QVERIFY(icon != launcherIcon(32).scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }

    void drawnIcons_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QRect>("area"); // on the 32 px grid of the program icon
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<double>("least");
        QTest::addColumn<double>("most");

        const QList<std::tuple<const char *, QRect, QRgb, double, double>> parts = {
            {"sky across the top", QRect(0, 0, 32, 2), kAqua, 0.95, 1},
            {"sun above the hills", QRect(11, 14, 10, 7), kYellow, 0.95, 1},
            {"ray straight up", QRect(15, 3, 2, 7), kYellow, 0.6, 1},
            {"ray to the left", QRect(0, 20, 5, 2), kYellow, 0.6, 1},
            {"ray to the upper right", QRect(22, 6, 7, 7), kYellow, 0.1, 0.5},
            {"teal hill", QRect(0, 24, 12, 8), kTeal, 0.6, 1},
            {"blue strokes on it", QRect(0, 24, 12, 8), kBlue, 0.02, 0.3},
            {"no grey on it", QRect(0, 23, 12, 9), kGrey, 0, 0.01}, // a few mixed edge pixels
            {"blue hill", QRect(20, 25, 12, 7), kBlue, 0.6, 1},
            {"grey strokes on it", QRect(20, 25, 12, 7), kGrey, 0.02, 0.3},
            {"hills cover the bottom", QRect(0, 31, 32, 1), kYellow, 0, 0},
        };
        for (int size : {48, 64, 128, 256})
            for (const auto &[name, area, colour, least, most] : parts)
                QTest::addRow("%d px: %s", size, name) << size << area << colour << least << most;
    }
    void drawnIcons()
    {
        QFETCH(int, size);
        QFETCH(QRect, area);
        QFETCH(QRgb, colour);
        QFETCH(double, least);
        QFETCH(double, most);

        const QImage icon = launcherIcon(size);
        QCOMPARE(icon.size(), QSize(size, size));
        const double scale = size / 32.0;
        const QRect scaled(qRound(area.x() * scale), qRound(area.y() * scale), qRound(area.width() * scale),
                           qRound(area.height() * scale));
        const double found = share(icon, scaled, colour);
        QVERIFY2(found >= least && found <= most,
                 qPrintable(
                     QStringLiteral("%1 of the area in the colour, expected %2..%3").arg(found).arg(least).arg(most)));
    }
};

QTEST_GUILESS_MAIN(TestLauncherIcons)
#include "tst_launcher_icons.moc"
