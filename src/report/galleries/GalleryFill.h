#pragma once

#include <QStringList>

class RibbonGalleryItems;

// The fillers of the editor's galleries.

// "Recently Used Fonts", "Arial" and "Tahoma" when installed (the one met
// later first), "All Fonts", then every family. Families are enumerated
// once per process; the second form takes them from the caller.
void FillFontFaceGallery(RibbonGalleryItems& items);
void FillFontFaceGallery(RibbonGalleryItems& items, const QStringList& families);
const QStringList& InstalledFontFamilies();

// The fifteen highlight colours.
void FillHighlightColorGallery(RibbonGalleryItems& items);
// The ten standard colours, captioned "Vermelho-escuro" … "Roxo".
void AddStandardColorItems(RibbonGalleryItems& items);
// Six rows of ten shades of theme colour set `theme` (0 … 7).
void AddThemeColorItems(RibbonGalleryItems& items, int theme);
// The text-colour gallery for a theme: its label, theme colours, standard
// colours (what a change of theme colours rebuilds).
void FillFontColorGallery(RibbonGalleryItems& items, int theme);
// "8" … "72".
void FillFontSizeGallery(RibbonGalleryItems& items);
// The label and 80 cells 0 … 79.
void FillTableGallery(RibbonGalleryItems& items);
// "Internos" and the eight theme colour / font sets.
void FillThemeColorsGallery(RibbonGalleryItems& items);
void FillThemeFontsGallery(RibbonGalleryItems& items);
