// The demonstration pages, one procedure each, grouped by source file.
#pragma once

#include <string>

// status.cpp
void ShowStatusReport();
// The font's name from the status report's table ("DefaultFont" .. "GothicFont").
std::string FontName(int font);
// shapes.cpp
void FillEllipseDemo();
void SectorDemo();
void RandomBarsDemo();
void RandomSolidBarsDemo();
// writemode.cpp (write mode and aspect ratio)
void SetWriteModeDemo();
void SetAspectRatioDemo();
// text.cpp
void CharacterSetDemo(int font);
void SetTextJustifyDemo();
// lines.cpp
void MoveToDemo();
void LineRelDemo();
void LineDemo();
// linestyles.cpp
void PreDefinedLineStylesDemo();
void UserDefinedLineStylesDemo();
// circles.cpp
void ArcDemo();
void CorrectedCircleDemo();
void UncorrectedCircleDemo();
// charts.cpp
void PieSliceDemo();
void Bar3DDemo();
void BarDemo();
// pixels.cpp
void PutPixelDemo();
void GetImageDemo();
// fills.cpp
void FillPolyDemo();
void PredefinedFillDemo();
void UserFillDemo();
void FloodFillDemo();
// colours.cpp
void ColorDemo();
void PaletteDemo();
void SetGraphModeDemo();
