#!/usr/bin/env python3
"""Writes the program's command icons: one SVG per command and size.

Each icon is a tile in a colour of its command family with a white symbol
of what the command does. Run from this folder; rewrites 16/, 32/ and
../icons.qrc.
"""
import colorsys
import os

STRIPS_32 = [57600, 57601, 57602, 57603, 57604, 57637, 57636, 57606, 57607, 57609, 439, 440, 57648,
             57649, 442, 423, 421, 32813, 404, 408, 32826, 385, 32825, 32820, 32809, 32808, 32810,
             32817, 32802, 32933, 32932, 32803, 32806, 32935, 32936, 32937, 32938, 32824, 32774, 2022,
             32948, 418, 32949, 32950, 32959, 32842, 57605, 32799, 57612, 32939, 438]
STRIPS_16 = [57600, 57601, 57603, 57635, 57634, 57637, 57643, 57644, 57607, 57664, 57665, 32940, 428,
             431, 32952, 32953, 32954, 32955, 32957, 32813, 32849, 32816, 32822, 32815, 32821, 32823,
             417, 435, 57636, 57641, 437, 32892, 32802, 32803, 32804, 32820, 32809, 32808, 32810, 408,
             2042, 2044, 2046, 32828, 32829, 32830, 32853, 32854, 32855, 2048, 6037, 2055, 32775, 2049,
             2050, 2051, 2052, 32833, 32834, 32835, 32856, 32857, 2053, 691]

# Symbol of each command (default: by family).
SYMBOL = {
    57600: 'page', 57601: 'folder', 57602: 'close', 57603: 'disk', 57604: 'disk', 57637: 'paste',
    57636: 'find', 57606: 'printer', 57607: 'printer', 57609: 'find', 57605: 'page', 439: 'window',
    440: 'expand', 57648: 'window', 57649: 'grid', 442: 'windows', 423: 'curve', 421: 'frontier',
    32813: 'sigma', 404: 'net', 408: 'bars', 32826: 'scatter', 385: 'brush', 32825: 'hash',
    32820: 'columns', 32809: 'plus', 32808: 'minus', 32810: 'gear', 32817: 'text', 32802: 'grid',
    32933: 'plus', 32932: 'minus', 32803: 'gear', 32806: 'undo', 32935: 'in', 32936: 'out',
    32937: 'in', 32938: 'out', 32824: 'page', 32774: 'gear', 2022: 'grid', 32948: 'close', 418: 'curve',
    32949: 'scatter', 32950: 'curve', 32959: 'out', 32842: 'hash', 32799: 'gear', 57612: 'mail',
    32939: 'gear', 438: 'logo', 57635: 'cut', 57634: 'copy', 57643: 'undo', 57644: 'redo',
    57664: 'info', 57665: 'close', 32940: 'gear', 428: 'minus', 431: 'net', 32952: 'plus',
    32953: 'minus', 32954: 'close', 32955: 'check', 32957: 'undo', 32849: 'bars', 32816: 'out',
    32822: 'sigma', 32815: 'scatter', 32821: 'outlier', 32823: 'grid', 417: 'curve', 435: 'brush',
    57641: 'swap', 437: 'out', 32892: 'expand', 32804: 'bars', 2042: 'plus', 2044: 'minus',
    2046: 'close', 32828: 'bold', 32829: 'italic', 32830: 'underline', 32853: 'minus', 32854: 'hash',
    32855: 'hash', 2048: 'text', 6037: 'text', 2055: 'brush', 32775: 'lines', 2049: 'lines',
    2050: 'lines', 2051: 'in', 2052: 'out', 32833: 'left', 32834: 'center', 32835: 'right',
    32856: 'lines', 32857: 'hash', 2053: 'lines', 691: 'grid',
}


def family_hue(cid):
    if cid >= 57344:
        return 0.58  # files and editing: blue
    if 2000 <= cid < 7000 or cid in (32775, 32828, 32829, 32830, 32833, 32834, 32835, 32853, 32854,
                                     32855, 32856, 32857, 435, 437, 691, 32892):
        return 0.08  # text formatting: orange
    if cid in (32802, 32803, 32804, 32806, 32932, 32933, 32935, 32936, 32937, 32938, 32948, 32959,
               32952, 32953, 32954, 32955, 32957):
        return 0.35  # data: green
    if cid in (32808, 32809, 32810, 32817, 32820, 32842, 32949, 32950):
        return 0.75  # variables: violet
    return 0.52  # models, views and tools: teal


def colour(h, l, s=0.65):
    r, g, b = colorsys.hls_to_rgb(h, l, s)
    return '#%02x%02x%02x' % (round(r * 255), round(g * 255), round(b * 255))


def symbol(name):
    w = 'fill="none" stroke="#ffffff" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"'
    f = 'fill="#ffffff"'
    shapes = {
        'page': f'<path {w} d="M9 6h9l5 5v15H9z M18 6v5h5"/>',
        'folder': f'<path {w} d="M6 11h7l2 2h11v11H6z"/>',
        'close': f'<path {w} d="M10 10l12 12M22 10L10 22"/>',
        'disk': f'<path {w} d="M8 8h14l3 3v13H8z M12 8v6h8V8 M12 24v-6h9v6"/>',
        'paste': f'<path {w} d="M9 9h3M20 9h3v15H9V9 M13 7h6v4h-6z"/>',
        'find': f'<circle {w} cx="14" cy="14" r="6"/><path {w} d="M18.5 18.5L25 25"/>',
        'printer': f'<path {w} d="M10 12V7h12v5 M7 12h18v9H7z M10 18h12v7H10z"/>',
        'window': f'<path {w} d="M7 8h18v16H7z M7 12h18"/>',
        'expand': f'<path {w} d="M7 13V7h6 M25 13V7h-6 M7 19v6h6 M25 19v6h-6"/>',
        'grid': f'<path {w} d="M7 7h18v18H7z M7 13h18 M7 19h18 M13 7v18 M19 7v18"/>',
        'windows': f'<path {w} d="M6 10h14v12H6z M11 6h15v12"/>',
        'curve': f'<path {w} d="M6 24C12 24 14 8 26 8 M6 6v20h20"/>',
        'frontier': f'<path {w} d="M6 26V6 M6 26h20 M8 22l5-9 6-4 6-2"/><circle {f} cx="14" cy="19" r="1.8"/><circle {f} cx="19" cy="15" r="1.8"/>',
        'sigma': f'<path {w} d="M23 7H9l8 9-8 9h14"/>',
        'net': f'<circle {f} cx="8" cy="10" r="2.5"/><circle {f} cx="8" cy="22" r="2.5"/><circle {f} cx="24" cy="16" r="2.5"/><circle {f} cx="16" cy="9" r="2.5"/><circle {f} cx="16" cy="23" r="2.5"/><path {w} d="M8 10l8-1 8 7-8 7-8-1 8-13 0 14z"/>',
        'bars': f'<path {f} d="M7 18h4v7H7z M14 10h4v15h-4z M21 14h4v11h-4z"/>',
        'scatter': f'<path {w} d="M6 6v20h20"/><circle {f} cx="11" cy="20" r="2"/><circle {f} cx="15" cy="15" r="2"/><circle {f} cx="20" cy="17" r="2"/><circle {f} cx="23" cy="9" r="2"/>',
        'outlier': f'<path {w} d="M6 6v20h20 M9 23L25 13"/><circle {f} cx="12" cy="21" r="1.6"/><circle {f} cx="17" cy="18" r="1.6"/><circle {f} cx="22" cy="15" r="1.6"/><circle {f} cx="13" cy="9" r="2"/><circle {w} cx="13" cy="9" r="4.2"/>',
        'brush': f'<path {w} d="M22 6l4 4-9 9-4-4z M13 15c-4 0-6 3-6 9 5 0 8-2 8-6"/>',
        'hash': f'<path {w} d="M12 7l-2 18 M21 7l-2 18 M7 12h19 M6 20h19"/>',
        'columns': f'<path {w} d="M7 7h18v18H7z M13 7v18 M19 7v18"/>',
        'plus': f'<path {w} d="M16 7v18M7 16h18"/>',
        'minus': f'<path {w} d="M7 16h18"/><path {w} d="M7 10h18" opacity="0.5"/>',
        'gear': f'<circle {w} cx="16" cy="16" r="4"/><path {w} d="M16 6v4M16 22v4M6 16h4M22 16h4M9 9l3 3M20 20l3 3M23 9l-3 3M12 20l-3 3"/>',
        'text': f'<path {w} d="M8 25l8-18 8 18 M11 19h10"/>',
        'undo': f'<path {w} d="M11 9L6 14l5 5 M6 14h12a6 6 0 0 1 0 12h-4"/>',
        'redo': f'<path {w} d="M21 9l5 5-5 5 M26 14H14a6 6 0 0 0 0 12h4"/>',
        'in': f'<path {w} d="M18 7h7v18h-7 M6 16h13 M14 11l5 5-5 5"/>',
        'out': f'<path {w} d="M14 7H7v18h7 M13 16h13 M21 11l5 5-5 5"/>',
        'mail': f'<path {w} d="M6 9h20v14H6z M6 9l10 8 10-8"/>',
        'logo': f'<path {w} d="M8 25l8-18 8 18 M11 19h10"/><circle {w} cx="16" cy="16" r="11"/>',
        'cut': f'<circle {w} cx="10" cy="22" r="3"/><circle {w} cx="22" cy="22" r="3"/><path {w} d="M12 20L22 6 M20 20L10 6"/>',
        'copy': f'<path {w} d="M7 11h11v14H7z M12 11V6h12v14h-6"/>',
        'info': f'<circle {f} cx="16" cy="9" r="2.2"/><path {w} d="M16 14v11 M13 25h6"/>',
        'check': f'<path {w} d="M7 16l6 6 12-13"/>',
        'swap': f'<path {w} d="M7 11h16l-4-4 M25 21H9l4 4"/>',
        'bold': f'<path {w} d="M10 7h7a4.5 4.5 0 0 1 0 9h-7z M10 16h8a4.5 4.5 0 0 1 0 9h-8z"/>',
        'italic': f'<path {w} d="M14 7h9 M9 25h9 M19 7l-6 18"/>',
        'underline': f'<path {w} d="M10 6v9a6 6 0 0 0 12 0V6 M8 26h16"/>',
        'lines': f'<path {w} d="M7 9h18 M7 14h18 M7 19h18 M7 24h12"/>',
        'left': f'<path {w} d="M7 9h18 M7 14h12 M7 19h18 M7 24h12"/>',
        'center': f'<path {w} d="M7 9h18 M10 14h12 M7 19h18 M10 24h12"/>',
        'right': f'<path {w} d="M7 9h18 M13 14h12 M7 19h18 M13 24h12"/>',
    }
    return shapes[name]


def svg(cid, size):
    h = family_hue(cid)
    top, bottom, edge = colour(h, 0.58), colour(h, 0.40), colour(h, 0.28)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 32 32">'
            f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
            f'<rect x="1.5" y="1.5" width="29" height="29" rx="6" fill="url(#g)" stroke="{edge}" stroke-width="1"/>'
            f'{symbol(SYMBOL.get(cid, "gear"))}</svg>\n')


def main():
    files = []
    for size, ids in ((32, STRIPS_32), (16, STRIPS_16)):
        os.makedirs(f'{size}', exist_ok=True)
        for cid in sorted(set(ids)):
            path = f'icons/{size}/{cid}.svg'
            with open(f'{size}/{cid}.svg', 'w') as out:
                out.write(svg(cid, size))
            files.append(path)
    with open('../icons.qrc', 'w') as qrc:
        qrc.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n<qresource prefix="/">\n')
        for path in files:
            qrc.write(f'  <file>{path}</file>\n')
        qrc.write('</qresource>\n</RCC>\n')


if __name__ == '__main__':
    main()
