// The start page's "Your results": a row for every exercise of both chapters
// (TUTORIAL_EXERCISES, in that order) from the record on this device
// (TutorialResults), the student's name, the CSV download, the printed
// report and clearing the record after asking.
"use strict";

const YourResults = (() => {
  const chapter_names = { preposition: "Part C - The preposition", interjection: "Part E - The interjection" };

  const score_text = (attempt) =>
    attempt.scored === false ? "completed" : `${attempt.right} of ${attempt.items}`;

  const share = (attempt) => (attempt.items > 0 ? attempt.right / attempt.items : 0);

  // The local date of an ISO time, as 2027-01-04.
  function day(when) {
    const date = new Date(when);
    if (Number.isNaN(date.getTime())) return "";
    const two = (n) => String(n).padStart(2, "0");
    return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}`;
  }

  // One summary for each exercise: attempts, best and last score, date of
  // the last attempt (empty texts where none was made).
  function summaries(record) {
    return TUTORIAL_EXERCISES.map((exercise) => {
      const attempts = record.attempts.filter((a) => a.chapter === exercise.chapter && a.id === exercise.id);
      const last = attempts.at(-1);
      const best = attempts.reduce((b, a) => (b === null || share(a) > share(b) ? a : b), null);
      return {
        exercise,
        attempts: attempts.length,
        best: best ? score_text(best) : "",
        last: last ? score_text(last) : "",
        date: last ? day(last.when) : "",
      };
    });
  }

  // --- CSV (RFC 4180): CRLF line ends, fields quoted where they need it ---

  // A text that a spreadsheet would take as a formula (a typed answer, a
  // name, or anything merged in from elsewhere) keeps a leading apostrophe,
  // so opening the file runs nothing. Numbers stay numbers.
  const inert = (value) => (typeof value === "string" && /^[=+\-@\t\r]/.test(value) ? `'${value}` : value);

  function field(value) {
    const text = String(inert(value) ?? "");
    return /[",\r\n]/.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
  }

  // The record as CSV text: one row per attempt, the item answers in
  // columns after the score (as many as the longest attempt has).
  function csv(record) {
    const most = record.attempts.reduce((n, a) => Math.max(n, Array.isArray(a.answers) ? a.answers.length : 0), 0);
    const header = ["Name", "Chapter", "Exercise", "Title", "Time", "Score", "Items", "Right", "Missed"];
    for (let i = 1; i <= most; ++i) header.push(`Item ${i} expected`, `Item ${i} typed`, `Item ${i} right`);
    const rows = [header];
    for (const a of record.attempts) {
      const row = [record.name, a.chapter, a.id, a.title, a.when, score_text(a), a.items,
                   a.scored === false ? "" : a.right, a.scored === false ? "" : a.missed];
      for (const item of Array.isArray(a.answers) ? a.answers : [])
        row.push(item?.expected, String(item?.typed ?? ""), item?.right ? "yes" : "no");
      rows.push(row);
    }
    return rows.map((row) => row.map(field).join(",") + "\r\n").join("");
  }

  // UTF-8 with a byte order mark, so spreadsheet programs read names and
  // answers outside ASCII as they were typed.
  function download(record) {
    const blob = new Blob(["\uFEFF", csv(record)], { type: "text/csv;charset=utf-8" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = "grammar-tutorial-results.csv";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // --- the page ---

  const $ = (id) => document.getElementById(id);

  function cell(row, text, header = false) {
    const element = document.createElement(header ? "th" : "td");
    if (header) element.scope = "row";
    element.textContent = text;
    row.appendChild(element);
  }

  function show_state(text) {
    $("results-state").textContent = text;
    $("results-state").hidden = !text;
  }

  function render() {
    const { state, record } = TutorialResults.read();
    const usable = state === "ok";
    if (state === "unavailable") {
      show_state("Results cannot be kept in this browser: its storage is turned off, refused or full.");
    } else if (state === "unreadable") {
      show_state("The results kept in this browser cannot be read (they come from another version " +
                 "of the tutorial, or were changed), so they are left as they are and new results are " +
                 "not kept. Clear my results sets them aside and starts a new record.");
    } else {
      show_state("");
    }
    $("results-report").hidden = !usable;
    $("results-actions").hidden = state === "unavailable";
    $("results-download").hidden = !usable;
    $("results-print").hidden = !usable;
    if (!usable) return;

    const name = $("results-name");
    if (document.activeElement !== name) name.value = record.name;
    $("report-name").textContent = record.name || "(no name given)";
    $("report-date").textContent = day(new Date().toISOString());
    const body = $("results-table").tBodies[0];
    body.replaceChildren();
    for (const s of summaries(record)) {
      const row = document.createElement("tr");
      row.dataset.id = s.exercise.id;
      if (s.attempts === 0) row.className = "not-done";
      cell(row, chapter_names[s.exercise.chapter] ?? s.exercise.chapter);
      cell(row, s.exercise.title, true);
      cell(row, String(s.attempts));
      cell(row, s.best);
      cell(row, s.last);
      cell(row, s.attempts === 0 ? "not yet done" : s.date);
      body.appendChild(row);
    }
  }

  function ask_to_clear(asking) {
    $("results-confirm").hidden = !asking;
    $("results-clear").hidden = asking;
    (asking ? $("results-clear-no") : $("results-clear")).focus();
  }

  function start() {
    if (!$("results")) return;
    $("results-name").addEventListener("input", (event) => {
      TutorialResults.setName(event.target.value);
      $("report-name").textContent = event.target.value || "(no name given)";
    });
    $("results-download").addEventListener("click", () => download(TutorialResults.read().record));
    $("results-print").addEventListener("click", () => {
      render();
      window.print();
    });
    $("results-clear").addEventListener("click", () => ask_to_clear(true));
    $("results-clear-no").addEventListener("click", () => ask_to_clear(false));
    $("results-clear-yes").addEventListener("click", () => {
      TutorialResults.clear();
      ask_to_clear(false);
      render();
    });
    // Results kept by a chapter open in another tab, or coming back to the
    // page from the history.
    window.addEventListener("storage", (event) => {
      if (event.key === null || event.key === TutorialResults.key) render();
    });
    window.addEventListener("pageshow", render);
    render();
  }

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", start);
  else start();

  return Object.freeze({ csv, summaries, render });
})();
