// Tells screen readers what the grid shows, through an off-screen live region
// (#announcements): each screen once it has settled, in reading order with
// blank rows left out and the prompt last; then only what changes on it. The
// student's own typing is announced as it echoes, once: a key the program
// refuses changes nothing and so says nothing. Words marked by colour alone
// are named with their colour ("green word: well").
"use strict";

const announcer = (() => {
  const columns = 80;
  const rows = 25;

  const colour_names = [
    "black", "blue", "green", "cyan", "red", "magenta", "brown", "light grey",
    "dark grey", "light blue", "light green", "light cyan", "light red", "light magenta", "yellow", "white",
  ];

  // Whether text colour `fg` marks a word in a phrase of colour `own` on
  // background `bg`: red (terms, emphasis, the words a note points at) and
  // green (the word an example or question is about) everywhere; black in
  // yellow text (helping verbs) and black inside white text (the verbs of
  // the linking-verb examples); yellow on red (the asked words of the
  // reviews); white on magenta (the defined terms of the review of the eight
  // parts of speech). Other colours in a phrase (a yellow rule number, a
  // black or magenta title before white directions, a typed answer in black
  // after a white one) mark nothing.
  const black = 0, green = 2, red = 4, magenta = 5, yellow = 14, white = 15;
  function marks(fg, bg, own) {
    return fg === red || fg === green || (fg === black && (own === yellow || own === white)) ||
      (fg === yellow && bg === red) || (fg === white && bg === magenta);
  }

  // Announcements kept in the region at most; older ones are dropped.
  const kept = 200;

  let region = null;
  let shown = null;      // the cells last presented
  let shown_cursor = 0;  // and the cursor's cell index then
  let drawn = [];        // screens drawn and not yet looked at
  let flush_pending = false;

  const character = (cells, i) => {
    const ch = cells[i * 2];
    return ch >= 32 && ch < 127 ? String.fromCharCode(ch) : " ";
  };
  const has_words = (text) => /[A-Za-z0-9]/.test(text);

  // The phrases of row `r` (0-based): stretches of text on one background
  // without a gap of three blanks or more. Each has its cells' range, its
  // background and the runs of cells of one text colour it is made of.
  function phrases(cells, r) {
    const found = [];
    let phrase = null;
    let blanks = 0;
    for (let c = 0; c < columns; ++c) {
      const i = r * columns + c;
      const attribute = cells[i * 2 + 1];
      const fg = attribute & 15;
      const bg = (attribute >> 4) & 7;
      const blank = character(cells, i) === " ";
      if (phrase && (bg !== phrase.bg || blanks >= 3)) phrase = null;
      if (blank) {
        ++blanks;
        continue;
      }
      if (!phrase) {
        phrase = { start: c, end: c, bg, runs: [] };
        found.push(phrase);
      }
      const run = phrase.runs[phrase.runs.length - 1];
      if (run && run.fg === fg) run.end = c + 1;
      else phrase.runs.push({ fg, start: c, end: c + 1 });
      phrase.end = c + 1;
      blanks = 0;
    }
    return found;
  }

  function text_of(cells, r, start, end) {
    let text = "";
    for (let c = start; c < end; ++c) text += character(cells, r * columns + c);
    return text.replace(/\s+/g, " ").trim();
  }

  // The words of a phrase marked by colour: runs in a marking colour other
  // than the phrase's own, which is its most used colour that does not mark
  // (or, when all of them mark, its most used colour). A number label before
  // a word ("5.green") and punctuation around it are not part of the word.
  function marked_words(cells, r, phrase) {
    const used = new Map();
    for (const run of phrase.runs) used.set(run.fg, (used.get(run.fg) ?? 0) + run.end - run.start);
    if (used.size < 2) return [];
    const by_use = [...used].sort((a, b) => b[1] - a[1]);
    const own = (by_use.find(([fg]) => !marks(fg, phrase.bg, yellow)) ?? by_use[0])[0];
    const words = [];
    for (const [k, run] of phrase.runs.entries()) {
      if (run.fg === own || !marks(run.fg, phrase.bg, own)) continue;
      if (run.fg === black && own === white &&
          !(phrase.runs[k - 1]?.fg === white && phrase.runs[k + 1]?.fg === white)) continue;
      // A letter standing alone is a key to type ("A if the green word is
      // an adverb", a menu's letters), not a word.
      if (run.end - run.start === 1) continue;
      // Numbered words ("7.in 8.green") are words of their own.
      for (const part of text_of(cells, r, run.start, run.end).split(/\s*\b\d+\.(?=[A-Za-z])/)) {
        const text = part.replace(/^[^A-Za-z0-9]+|[^A-Za-z0-9]+$/g, "");
        if (/[A-Za-z]/.test(text)) words.push({ fg: run.fg, text });
      }
    }
    return words;
  }

  // A phrase of one red run that another phrase follows on its background
  // labels it ("Action   Rosa looked at the map"), as a red word opening a
  // phrase does ("Linking  Rosa looked tired").
  function label_words(cells, r, list, i) {
    const p = list[i];
    if (p.runs.length !== 1 || p.runs[0].fg !== red || list[i + 1]?.bg !== p.bg) return [];
    const text = text_of(cells, r, p.start, p.end).replace(/^[^A-Za-z0-9]+|[^A-Za-z0-9]+$/g, "");
    return /[A-Za-z]/.test(text) && text.length > 1 ? [{ fg: red, text }] : [];
  }

  // What is said for some phrases of one row: their text, then the words
  // marked by colour, by colour ("(red words: bend, ran)").
  function say(cells, r, list) {
    const text = list.map((p) => text_of(cells, r, p.start, p.end)).join(" ");
    const by_colour = new Map();
    for (const [i, p] of list.entries())
      for (const word of [...label_words(cells, r, list, i), ...marked_words(cells, r, p)]) {
        if (!by_colour.has(word.fg)) by_colour.set(word.fg, []);
        const same = by_colour.get(word.fg);
        if (!same.includes(word.text)) same.push(word.text);
      }
    const notes = [...by_colour].map(([fg, words]) => {
      const plural = words.length > 1 || words[0].includes(" ");
      return `${colour_names[fg]} word${plural ? "s" : ""}: ${words.join(", ")}`;
    });
    return notes.length ? `${text} (${notes.join("; ")})` : text;
  }

  // The lines read for rows `wanted` (0-based, in order): each row with
  // something to read, except that the prompt (on the cursor's row, the
  // phrase the cursor stands in or follows, and what comes after it) is read
  // last.
  function lines(cells, wanted, cursor) {
    const cursor_row = Math.floor(cursor / columns);
    const cursor_column = cursor % columns;
    const result = [];
    let prompt = null;
    for (const r of wanted) {
      const list = phrases(cells, r).filter((p) => has_words(text_of(cells, r, p.start, p.end)));
      if (list.length === 0) continue;
      if (r === cursor_row) {
        const from = list.findLastIndex((p) => p.start <= cursor_column);
        if (from >= 0) {
          prompt = say(cells, r, list.slice(from));
          if (from > 0) result.push(say(cells, r, list.slice(0, from)));
          continue;
        }
      }
      result.push(say(cells, r, list));
    }
    if (prompt) result.push(prompt);
    return result;
  }

  // What one presented screen adds to what was said: the echo of one typed
  // character or Backspace, the rows that changed, or the whole screen when
  // most of what it shows is new.
  function announcement(cells, cursor) {
    if (!shown) return { screen: true, lines: lines(cells, [...Array(rows).keys()], cursor) };
    const changed = [];
    for (let i = 0; i < columns * rows; ++i)
      if (cells[i * 2] !== shown[i * 2] || cells[i * 2 + 1] !== shown[i * 2 + 1]) changed.push(i);
    const only = (i) => changed.every((j) => j === i) && cells[i * 2 + 1] === shown[i * 2 + 1];
    if (cursor === shown_cursor + 1 && only(shown_cursor)) {
      const ch = character(cells, shown_cursor);
      return { lines: [ch === " " ? "space" : ch] };
    }
    if (cursor === shown_cursor - 1 && only(cursor) && character(cells, cursor) === " ") {
      const ch = character(shown, cursor);
      return { lines: [`deleted ${ch === " " ? "space" : ch}`] };
    }
    if (changed.length === 0) return null;
    // A new screen replaces most of the rows that had something to read; an
    // added line (a score, the next item) leaves them as they were.
    const changed_rows = [...new Set(changed.map((i) => Math.floor(i / columns)))];
    const read_before = (r) => has_words(text_of(shown, r, 0, columns));
    let before = 0;
    for (let r = 0; r < rows; ++r) if (read_before(r)) ++before;
    const replaced = changed_rows.filter(read_before).length;
    if (before === 0 || replaced * 2 > before)
      return { screen: true, lines: lines(cells, [...Array(rows).keys()], cursor) };
    return { lines: lines(cells, changed_rows, cursor) };
  }

  // Adds what the screens drawn since the last time add to the region, once
  // the page is idle, so that only the last of several screens drawn in a
  // row is read. A new screen replaces what the region held; a screen with
  // nothing to read (the blank end screen) does not.
  function flush() {
    flush_pending = false;
    let said = [];
    for (const { cells, cursor } of drawn) {
      const a = announcement(cells, cursor);
      shown = cells;
      shown_cursor = cursor;
      if (!a || a.lines.length === 0) continue;
      if (a.screen) said = [];
      said.push(a);
    }
    drawn = [];
    region ??= document.getElementById("announcements");
    if (!region || said.length === 0) return;
    if (said[0].screen) region.replaceChildren();
    for (const a of said)
      for (const line of a.lines) {
        const p = document.createElement("p");
        p.textContent = line;
        region.appendChild(p);
      }
    while (region.childElementCount > kept) region.firstElementChild.remove();
  }

  // Called with every screen the page draws: `cells` as the grid reads them
  // (character, then colours), the cursor at `column`, `row` (1-based). Only
  // a copy is taken here; the key that drew it is not kept waiting.
  function present(cells, column, row) {
    drawn.push({ cells: cells.slice(0, columns * rows * 2), cursor: (row - 1) * columns + (column - 1) });
    if (!flush_pending) {
      flush_pending = true;
      setTimeout(flush, 0);
    }
  }

  return { present };
})();
