// Reading a feed document. Element texts are the texts of all their descendants, entities
// decoded, white space trimmed at both ends; markup that the document escaped stays in them.
#include "feeds/FeedDocument.h"

#include <QXmlStreamReader>

namespace {

// Enough for the entities a feed declares for itself, far too little for an entity bomb.
constexpr int EntityExpansionLimit = 4096;

class DocumentReader {
public:
    explicit DocumentReader(const QByteArray &bytes) {
        xml.setEntityExpansionLimit(EntityExpansionLimit);
        xml.addData(bytes);
    }

    FeedDocument run() {
        while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
        }
        if (xml.isStartElement()) {
            doc.Root = xml.name().toString();
            if (xml.name() == u"rss")
                rssWay();
            else
                elementWalk();
        }
        while (!xml.atEnd())
            xml.readNext();
        doc.WellFormed = !xml.hasError();
        return doc;
    }

private:
    // The text of the current element; the reader then stands at its end.
    QString text() { return xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed(); }

    // ---- RSS 2.0: child elements chosen by their name as written ----

    struct RssItem {
        std::optional<QString> title, description, link; // the first child of each name
    };

    void rssWay() {
        bool channelRead = false;
        while (xml.readNextStartElement()) {
            if (!channelRead && xml.qualifiedName() == u"channel") {
                channelRead = true;
                rssChannel();
            } else {
                xml.skipCurrentElement();
            }
        }
    }

    void rssChannel() {
        std::vector<RssItem> items;
        while (xml.readNextStartElement()) {
            const QStringView name = xml.qualifiedName();
            if (name == u"title" && !doc.ChannelTitle)
                doc.ChannelTitle = text();
            else if (name == u"item")
                items.push_back(rssItem());
            else
                xml.skipCurrentElement();
        }
        if (items.empty())
            return;
        // The first item decides for the whole feed whether titles and descriptions are read.
        const bool hasDescription = items.front().description.has_value();
        const bool hasTitle = items.front().title.has_value();
        doc.Items.reserve(items.size());
        for (RssItem &item : items) {
            clsHeadLine h;
            h.ArticleLink = item.link.value_or(QString());
            if (h.ArticleLink.isEmpty())
                h.ArticleLink = QStringLiteral("about:blank");
            if (hasDescription)
                h.Description = item.description.value_or(QString());
            if (hasTitle)
                h.HeadLine = item.title.value_or(QString());
            else if (hasDescription)
                h.HeadLine = h.Description;
            doc.Items.push_back(std::move(h));
        }
    }

    RssItem rssItem() {
        RssItem item;
        while (xml.readNextStartElement()) {
            const QStringView name = xml.qualifiedName();
            std::optional<QString> *field = name == u"title"         ? &item.title
                                            : name == u"description" ? &item.description
                                            : name == u"link"        ? &item.link
                                                                     : nullptr;
            if (field && !*field)
                *field = text();
            else
                xml.skipCurrentElement();
        }
        return item;
    }

    // ---- Every other root: its children by their name without prefix ----

    void elementWalk() {
        bool failed = false; // the first failure ends the walk; what it read stays
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement)
                return;
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = xml.name();
            if (failed)
                xml.skipCurrentElement();
            else if (name == u"title")
                failed = !channelTitleOfWalk();
            else if (name == u"item")
                rdfItem();
            else if (name == u"entry")
                atomEntry();
            else if (name == u"channel")
                rdfChannel();
            else
                xml.skipCurrentElement();
        }
    }

    // A title among the root's children gives the text of its first child node; one without
    // any (white space alone makes none) is a failure.
    bool channelTitleOfWalk() {
        QString run; // adjacent character data is one node
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::Characters && !xml.isCDATA()) {
                run += xml.text();
                continue;
            }
            if (!run.trimmed().isEmpty()) {
                doc.ChannelTitle = run.trimmed();
                if (token != QXmlStreamReader::EndElement)
                    xml.skipCurrentElement();
                return true;
            }
            run.clear();
            switch (token) {
            case QXmlStreamReader::EndElement:
                return false;
            case QXmlStreamReader::StartElement:
                doc.ChannelTitle = text();
                break;
            case QXmlStreamReader::Characters:
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::EntityReference:
                doc.ChannelTitle = xml.text().trimmed().toString();
                break;
            case QXmlStreamReader::ProcessingInstruction:
                doc.ChannelTitle = xml.processingInstructionData().trimmed().toString();
                break;
            default:
                return false;
            }
            xml.skipCurrentElement();
            return true;
        }
        return false;
    }

    void rdfItem() {
        clsHeadLine h;
        while (xml.readNextStartElement()) {
            const QStringView name = xml.name();
            if (name == u"link")
                h.ArticleLink = text();
            else if (name == u"title")
                h.HeadLine = text();
            else if (name == u"description")
                h.Description = text();
            else
                xml.skipCurrentElement();
        }
        doc.Items.push_back(std::move(h));
    }

    // The first link element counts, whatever its relation; its link is its href value.
    void atomEntry() {
        clsHeadLine h;
        bool linkTaken = false;
        while (xml.readNextStartElement()) {
            const QStringView name = xml.name();
            if (name == u"title") {
                h.HeadLine = text();
            } else if (name == u"content") {
                h.Description = text();
            } else {
                if (name == u"link" && !linkTaken) {
                    h.ArticleLink = xml.attributes().value(QLatin1String("href")).toString();
                    linkTaken = !h.ArticleLink.isEmpty();
                }
                xml.skipCurrentElement();
            }
        }
        doc.Items.push_back(std::move(h));
    }

    void rdfChannel() {
        while (xml.readNextStartElement()) {
            if (xml.name() == u"title")
                doc.ChannelTitle = text();
            else
                xml.skipCurrentElement();
        }
    }

    QXmlStreamReader xml;
    FeedDocument doc;
};

} // namespace

FeedDocument ReadFeedDocument(const QByteArray &bytes) {
    return DocumentReader(bytes).run();
}
