#pragma once
// Shows a form modally with the workspace window as owner. While tests answer for the user
// (see Seams.h) the next test handler acts on the form instead and nothing blocks.
class QDialog;

void showModal(QDialog *form);
