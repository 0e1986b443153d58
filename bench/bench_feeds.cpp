// Times the feed reader on an RSS 2.0 document of 100 items, about 108 KB, of the size and
// make of a busy news site's feed: the reader's pass (the document read into headlines and
// appended to a reader) against a bare pass of the XML reader over the same bytes. The reader
// has to read at 32 MB/s or more and take at most 1.5 times the bare pass (run it from a
// build without the sanitizers for numbers that mean anything).
//   build/bin/bench_feeds [rounds | --smoke]
#include "bench/BenchRun.h"
#include "feeds/FeedDocument.h"
#include "feeds/clsReader.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <cstdio>
#include <ctime>

namespace {

// 100 items, each with a title, a link, a guid, a date, two categories and a description of
// escaped HTML, the way news sites write them.
QByteArray document() {
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                     "<channel>\n<title>Bench News</title>\n<link>http://example.org/</link>\n"
                     "<description>Everything that happened today</description>\n";
    for (int i = 0; i < 100; ++i) {
        const QByteArray n = QByteArray::number(i);
        out += "<item>\n<title>Headline number " + n +
               ": something &amp; something else happened in the city today</title>\n"
               "<link>http://example.org/news/2026/12/14/story-" +
               n +
               ".html</link>\n"
               "<guid isPermaLink=\"false\">urn:example:story:" +
               n +
               "</guid>\n"
               "<pubDate>Mon, 14 Dec 2026 12:" +
               n.rightJustified(2, '0') +
               ":00 GMT</pubDate>\n<dc:creator>Staff reporter</dc:creator>\n"
               "<category>World</category>\n<category>City</category>\n<description>";
        for (int p = 0; p < 4; ++p)
            out += "&lt;p&gt;Paragraph " + QByteArray::number(p) +
                   " of the story, with &lt;a href=&quot;http://example.org/more/" + n +
                   "&quot;&gt;a link&lt;/a&gt; and some words about what happened, who was "
                   "there.&lt;/p&gt;";
        out += "</description>\n</item>\n";
    }
    out += "</channel>\n</rss>\n";
    return out;
}

// Every token read and every text taken, nothing kept.
qsizetype barePass(const QByteArray &bytes) {
    QXmlStreamReader xml(bytes);
    qsizetype characters = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::Characters)
            characters += xml.text().size();
    return characters;
}

qsizetype readerPass(const QByteArray &bytes) {
    clsReader reader;
    reader.ParseFeed(ReadFeedDocument(bytes));
    return reader.Count();
}

// The time this thread has run: a machine busy with other work does not count against it.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

template <typename F> double seconds(int rounds, const QByteArray &bytes, F pass) {
    qsizetype sink = 0;
    const double start = cpuSeconds();
    for (int r = 0; r < rounds; ++r)
        sink += pass(bytes);
    const double s = cpuSeconds() - start;
    if (sink < 0)
        std::printf("%lld\n", static_cast<long long>(sink));
    return s;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const bool smoke = bench::smoke(argc, argv);
    const int rounds = bench::size(argc, argv, 300, 3);
    const QByteArray bytes = document();
    if (readerPass(bytes) != 100) {
        std::fprintf(stderr, "the document did not read as 100 items\n");
        return 1;
    }
    // Warm both up, then take the better of three runs of each.
    seconds(2, bytes, readerPass);
    seconds(2, bytes, barePass);
    double reader = 1e9, bare = 1e9;
    for (int run = 0; run < 3; ++run) {
        reader = std::min(reader, seconds(rounds, bytes, readerPass));
        bare = std::min(bare, seconds(rounds, bytes, barePass));
    }
    const double megabytes = static_cast<double>(bytes.size()) * rounds / (1024.0 * 1024.0);
    const double speed = megabytes / reader;
    const double ratio = reader / bare;
    std::printf("document %lld bytes, %d rounds\n", static_cast<long long>(bytes.size()), rounds);
    std::printf("reader %.1f MB/s, bare XML pass %.1f MB/s, ratio %.2f\n", speed, megabytes / bare,
                ratio);
    if (smoke)
        return 0;
    const bool met = speed >= 32.0 && ratio <= 1.5;
    std::printf("%s (32 MB/s or more, at most 1.5 times the bare pass)\n", met ? "met" : "NOT met");
    return met ? 0 : 1;
}
