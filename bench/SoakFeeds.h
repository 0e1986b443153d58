#pragma once
// The feeds the long-running benchmarks serve: an RSS 2.0 feed of 40 items and an Atom feed of 5,
// whose headlines move on with each generation, as a news site's do between refreshes.
#include <QByteArray>

namespace soakfeeds {

inline QByteArray rssDocument(int generation) {
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">\n"
                     "<channel>\n<title>Soak News</title>\n<link>http://127.0.0.1/</link>\n";
    for (int i = generation; i < generation + 40; ++i) {
        const QByteArray n = QByteArray::number(i);
        out += "<item><title>Story " + n + ": the council &amp; the city agree on item " + n +
               "</title><link>http://127.0.0.1/story/" + n +
               "</link><description>&lt;p&gt;What happened in story " + n +
               ", and who was there.&lt;/p&gt;</description></item>\n";
    }
    return out + "</channel>\n</rss>\n";
}

inline QByteArray atomDocument(int generation) {
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<feed xmlns=\"http://www.w3.org/2005/Atom\">\n<title>Soak Log</title>\n";
    for (int i = generation; i < generation + 5; ++i) {
        const QByteArray n = QByteArray::number(i);
        out += "<entry><title>Entry " + n + "</title><link href=\"http://127.0.0.1/entry/" + n +
               "\"/><summary>Entry " + n + " in a few words.</summary></entry>\n";
    }
    return out + "</feed>\n";
}

} // namespace soakfeeds
