// Multiplication and division bind before addition and subtraction; a "-" first or behind an
// operator is the sign of its number, and so is one behind the "e" of an exponent, which keeps a
// carried value such as 1e-20 readable.
#include "launcher/Calculator.h"

#include <QList>
#include <charconv>
#include <cmath>
#include <string>

namespace Calculator {
namespace {

bool isOperatorChar(QChar c) {
    return c.unicode() < u'0' && c != QLatin1Char('.');
}

bool isExponentMark(QChar c) {
    return c == QLatin1Char('e') || c == QLatin1Char('d') || c == QLatin1Char('E') ||
           c == QLatin1Char('D');
}

QString carried(double value) {
    if (!std::isfinite(value))
        return QString(ErrorText);
    return QString::number(value + 0.0, 'g', 15); // + 0.0 turns -0 into 0
}

// Digits with at most one ".", then optionally "e" or "d", a sign and digits; reading stops at
// the first character that does not fit, and a number without digits is 0 (12abc is 12).
double numberValue(const QString &text) {
    std::string mantissa;
    qsizetype i = 0;
    bool seenPoint = false;
    int wholeDigits = 0;
    bool leading = true;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            mantissa += char(c.unicode());
            if (!seenPoint && !(leading && c == QLatin1Char('0')))
                ++wholeDigits, leading = false;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            mantissa += '.';
        } else {
            break;
        }
    }
    if (mantissa.find_first_of("0123456789") == std::string::npos)
        return 0;
    std::string exponent;
    if (i + 1 < text.size() && isExponentMark(text.at(i))) {
        qsizetype j = i + 1;
        std::string sign;
        if (text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('+'))
            sign = text.at(j++) == QLatin1Char('-') ? "-" : "";
        for (; j < text.size() && text.at(j).isDigit() && text.at(j).unicode() < 128; ++j)
            exponent += char(text.at(j).unicode());
        if (!exponent.empty())
            exponent = sign + exponent;
    }
    const std::string whole = exponent.empty() ? mantissa : mantissa + 'e' + exponent;
    double value = 0;
    const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
    Q_UNUSED(end);
    if (error == std::errc::result_out_of_range) {
        // Too large for a double is infinite, too small is 0.
        const bool negativeExponent = !exponent.empty() && exponent.front() == '-';
        return (wholeDigits > 0 && !negativeExponent) ? HUGE_VAL : 0;
    }
    return value;
}

// Where the number starting at `from` ends: at the next operator character, except for the
// sign of an exponent ("1e-20" is one number).
qsizetype numberEnd(const QString &text, qsizetype from) {
    qsizetype i = from;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (!isOperatorChar(c)) {
            ++i;
            continue;
        }
        const bool exponentSign = (c == QLatin1Char('-') || c == QLatin1Char('+')) && i > from &&
                                  isExponentMark(text.at(i - 1)) && i + 1 < text.size() &&
                                  text.at(i + 1).isDigit() && i - 1 > from &&
                                  (text.at(i - 2).isDigit() || text.at(i - 2) == QLatin1Char('.'));
        if (!exponentSign)
            break;
        ++i;
    }
    return i;
}

struct Flat {
    QList<double> values;
    QString operators; // one fewer than values
    bool unknownOperator = false;
};

Flat split(const QString &text) {
    Flat flat;
    qsizetype i = 0;
    for (;;) {
        bool negative = false;
        while (i < text.size() && text.at(i) == QLatin1Char('-')) {
            negative = !negative;
            ++i;
        }
        const qsizetype end = numberEnd(text, i);
        const double value = numberValue(text.mid(i, end - i));
        flat.values.append(negative ? -value : value);
        i = end;
        if (i >= text.size())
            break;
        const QChar op = text.at(i++);
        if (!QStringView(u"+-*/").contains(op))
            flat.unknownOperator = true;
        flat.operators.append(op);
    }
    return flat;
}

// Each step is rounded to the carried precision.
double step(double left, double right, QChar op) {
    const double exact = ApplyOperator(left, right, op);
    if (!std::isfinite(exact))
        return exact;
    return QString::number(exact, 'g', 15).toDouble();
}

} // namespace

double ApplyOperator(double left, double right, QChar op) {
    switch (op.unicode()) {
    case u'*':
        return left * right;
    case u'+':
        return left + right;
    case u'-':
        return left - right;
    case u'/':
        return left / right;
    default:
        return std::nan("");
    }
}

QString EvaluateFlatExpression(const QString &expression) {
    QString text = expression;
    text.remove(QLatin1Char(' '));
    if (text.isEmpty())
        return QString();
    if (text.contains(ErrorText))
        return QString(ErrorText);
    const Flat flat = split(text);
    if (flat.unknownOperator)
        return QString(ErrorText);
    // Products and quotients first, each run of them folded into one term.
    QList<double> terms{flat.values.front()};
    QString termOperators;
    for (qsizetype k = 0; k < flat.operators.size(); ++k) {
        const QChar op = flat.operators.at(k);
        const double right = flat.values.at(k + 1);
        if (op == QLatin1Char('*') || op == QLatin1Char('/')) {
            terms.back() = step(terms.back(), right, op);
        } else {
            terms.append(right);
            termOperators.append(op);
        }
    }
    double value = terms.front();
    for (qsizetype k = 0; k < termOperators.size(); ++k)
        value = step(value, terms.at(k + 1), termOperators.at(k));
    return carried(value);
}

QString EvaluateExpression(const QString &expression) {
    QString text = expression;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    text.remove(QLatin1Char(' '));
    const qsizetype opening = text.count(QLatin1Char('('));
    if (opening != text.count(QLatin1Char(')')))
        return QString();
    for (qsizetype n = 0; n < opening; ++n) {
        const qsizetype open = text.lastIndexOf(QLatin1Char('('));
        const qsizetype close = text.indexOf(QLatin1Char(')'), open);
        if (close < 0)
            return QString();
        const QString inner = EvaluateFlatExpression(text.mid(open + 1, close - open - 1));
        if (inner == ErrorText)
            return inner;
        text.replace(open, close - open + 1, inner);
    }
    return EvaluateFlatExpression(text);
}

} // namespace Calculator
