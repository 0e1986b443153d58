#pragma once
// The launcher's calculator: "+", "-", "*", "/", parentheses and decimal numbers ("." or ","
// as decimal point). Values are carried as text of at most 15 significant digits between steps,
// so every step rounds the same way (1/3*3 gives 0.999999999999999). Qt Core only.
#include <QString>

namespace Calculator {

// Shown for an infinite or undefined value and for operators the calculator does not know.
inline constexpr QLatin1StringView ErrorText{"Error"};

// The value as text with "." as decimal point; "" when the parentheses do not pair up or
// nothing is left to calculate.
QString EvaluateExpression(const QString &expression);
// The value of an expression without parentheses, as text.
QString EvaluateFlatExpression(const QString &expression);
double ApplyOperator(double left, double right, QChar op);

} // namespace Calculator
