// The LMS session of one launch of a chapter from a SCORM 1.2 package. The
// tutorial's pages change on every hand-off (chapter, main menu, the other
// chapter), while the run-time allows one LMSInitialize per launch: this page
// keeps the session and shows the pages in its frame, and they hand it each
// result through `window.tutorialLms` (reached as window.parent.tutorialLms,
// same origin only). Everything the LMS answers is outside input: a missing
// API, one that throws, says "false" or reports an error changes nothing in
// the tutorial; the pages keep their own record on the device either way.
"use strict";

(function () {
  const chapter = document.body.dataset.chapter;
  const frame = document.getElementById("tutorial");
  const exercises = typeof TUTORIAL_EXERCISES === "object" ? TUTORIAL_EXERCISES : [];
  const exercise_by_id = new Map(exercises.map((exercise) => [exercise.id, exercise]));

  // --- The LMS's API object -------------------------------------------------

  // The run-time's search: this window and up to seven parents, then the
  // same from the window that opened this one. A window of another origin
  // cannot be looked into and is passed over.
  function api_in_chain(start) {
    let win = start;
    for (let tries = 0; win && tries <= 7; ++tries) {
      try {
        if (win.API) return win.API;
      } catch {
        // another origin
      }
      let parent = null;
      try {
        parent = win.parent;
      } catch {
        parent = null;
      }
      if (!parent || parent === win) break;
      win = parent;
    }
    return null;
  }

  function find_api() {
    const found = api_in_chain(window);
    if (found) return found;
    try {
      return window.opener ? api_in_chain(window.opener) : null;
    } catch {
      return null;
    }
  }

  let api = null;
  let connected = false;
  let finished = false;

  // One call of the API's function `name`: its answer as a string, or null
  // where there is no such function or it threw.
  function call(name, ...args) {
    if (!api) return null;
    try {
      const method = api[name];
      if (typeof method !== "function") return null;
      const answer = method.apply(api, args);
      return answer === undefined || answer === null ? "" : String(answer);
    } catch {
      return null;
    }
  }

  // Whether the LMS reports an error for its last call.
  function lms_error() {
    const code = call("LMSGetLastError");
    return code !== null && code !== "" && code !== "0";
  }

  function get(element) {
    if (!connected) return "";
    const value = call("LMSGetValue", element);
    return value === null || lms_error() ? "" : value;
  }

  function set(element, value) {
    if (!connected) return false;
    return call("LMSSetValue", element, String(value)) === "true" && !lms_error();
  }

  // --- What the LMS keeps of the record: cmi.suspend_data ------------------

  // Per exercise: attempts, items, best and last number right ("-" for a
  // fill-in, which is only completed) and the time of the last attempt (ms
  // since 1970, base 36), e.g. "T1;ex21:2.10.9.8.mjv3k1c0;ex14:1.10.-.-.mjv3k2aa".
  // Only the exercises of both chapters are kept, each once, so a record
  // stays under 600 characters however often they are done.
  const record_tag = "T1";
  const entry_pattern = /^([A-Za-z0-9]{1,16}):(\d{1,6})\.(\d{1,4})\.(\d{1,4}|-)\.(\d{1,4}|-)\.([0-9a-z]{1,10})$/;

  // exercise id -> {id, attempts, items, best, last, when}
  const record = new Map();
  // Whether cmi.suspend_data holds what this page must not overwrite (a
  // record of another version of the tutorial).
  let keep_suspend_data = false;

  function encode() {
    const entries = [];
    for (const exercise of exercises) {
      const entry = record.get(exercise.id);
      if (!entry) continue;
      const score = (value) => (entry.best === null ? "-" : String(value));
      entries.push(`${entry.id}:${entry.attempts}.${entry.items}.${score(entry.best)}.${score(entry.last)}.` +
                   entry.when.toString(36));
    }
    return [record_tag, ...entries].join(";");
  }

  // Reads a record back into `record`; an empty, garbled or foreign value
  // leaves it empty, and a bad entry is passed over.
  function decode(text) {
    const parts = text.split(";");
    if (parts[0] !== record_tag) {
      keep_suspend_data = /^T\d+;/.test(text);
      return;
    }
    for (const part of parts.slice(1)) {
      const match = entry_pattern.exec(part);
      if (!match) continue;
      const [, id, attempts, items, best, last, when] = match;
      const exercise = exercise_by_id.get(id);
      const time = parseInt(when, 36);
      if (!exercise || record.has(id) || Number(attempts) < 1 || Number(items) < 1 ||
          !Number.isSafeInteger(time) || Number.isNaN(new Date(time).getTime())) continue;
      const scored = best !== "-" && last !== "-";
      if (scored !== exercise.scored || (scored && (Number(best) > Number(items) || Number(last) > Number(best)))) continue;
      record.set(id, {
        id, attempts: Number(attempts), items: Number(items),
        best: scored ? Number(best) : null, last: scored ? Number(last) : null, when: time,
      });
    }
  }

  function add_to_record(result, when) {
    const scored = result.scored === true && Number.isInteger(result.right);
    const entry = record.get(result.id) ?? { id: result.id, attempts: 0, items: 0, best: null, last: null, when };
    entry.attempts += 1;
    // A best out of another number of items is no longer comparable.
    if (entry.items !== result.items) entry.best = null;
    entry.items = result.items;
    entry.when = when;
    if (scored) {
      entry.last = result.right;
      entry.best = entry.best === null ? result.right : Math.max(entry.best, result.right);
    }
    record.set(result.id, entry);
  }

  // --- Status and score of this launch's chapter ---------------------------

  const chapter_scored = exercises.filter((exercise) => exercise.chapter === chapter && exercise.scored);
  let status = "";

  // cmi.core.lesson_status and cmi.core.score from the record: completed once
  // every scored exercise of the chapter has been done, the score the mean
  // of their best percentages so far. A completed lesson stays completed.
  function report_progress() {
    const done = chapter_scored.map((exercise) => record.get(exercise.id)).filter((entry) => entry && entry.best !== null);
    const complete = chapter_scored.length > 0 && done.length === chapter_scored.length;
    if (status !== "completed" && status !== "passed") {
      status = complete ? "completed" : "incomplete";
      set("cmi.core.lesson_status", status);
    }
    if (done.length > 0) {
      const mean = done.reduce((sum, entry) => sum + (100 * entry.best) / entry.items, 0) / done.length;
      set("cmi.core.score.min", "0");
      set("cmi.core.score.max", "100");
      set("cmi.core.score.raw", String(Math.round(mean * 100) / 100));
    }
    if (!keep_suspend_data) set("cmi.suspend_data", encode());
    set("cmi.core.exit", "suspend");
  }

  // --- Interactions ---------------------------------------------------------

  let interaction = 0;

  // A CMIIdentifier: printable ASCII without blanks, at most 255 characters.
  const identifier = (text) => text.replace(/[^\x21-\x7E]/g, "_").slice(0, 255);

  // A CMIFeedback of at most 255 characters, on one line, never cutting a
  // character in two.
  function feedback(text) {
    let out = "";
    for (const character of String(text ?? "").replace(/[\u0000-\u001F\u007F-\u009F]/g, " ")) {
      if (out.length + character.length > 255) break;
      out += character;
    }
    return out;
  }

  const two = (n) => String(n).padStart(2, "0");

  function add_interactions(result, when) {
    const time = `${two(when.getHours())}:${two(when.getMinutes())}:${two(when.getSeconds())}`;
    const answers = Array.isArray(result.answers) ? result.answers : [];
    for (const answer of answers) {
      const base = `cmi.interactions.${interaction}.`;
      interaction += 1;
      set(base + "id", identifier(`${exercise_by_id.get(result.id).chapter}.${result.id}.${answer?.item}`));
      set(base + "type", "fill-in");
      set(base + "time", time);
      set(base + "student_response", feedback(answer?.typed));
      if (result.scored && answer?.expected) set(base + "correct_responses.0.pattern", feedback(answer.expected));
      set(base + "result", result.scored ? (answer?.right ? "correct" : "wrong") : "neutral");
    }
  }

  // --- The local record: restored attempts ---------------------------------

  let merged = false;
  // What the LMS handed back at launch, before this launch's results.
  let kept_by_lms = [];
  // At most this many attempts of one exercise are restored, whatever a
  // record claims.
  const most_restored = 100;

  // Attempts that bring the page's local record up to what the LMS kept (a
  // student who worked on another computer): for each exercise with fewer
  // attempts on this device, as many as are missing (up to most_restored),
  // the last one with the LMS's last score and time, one with its best where
  // that differs, the others with the last score, so that attempts, best and
  // last agree.
  function restored_attempts(local) {
    const attempts = [];
    for (const entry of kept_by_lms) {
      const { id } = entry;
      const exercise = exercise_by_id.get(id);
      const here = local.filter((attempt) => attempt?.chapter === exercise.chapter && attempt?.id === id).length;
      for (let k = 0; k < Math.min(entry.attempts, most_restored) - here; ++k) {
        const right = entry.best === null ? null : k === 1 && entry.best !== entry.last ? entry.best : entry.last;
        attempts.push({
          chapter: exercise.chapter, id, title: exercise.title, scored: exercise.scored, items: entry.items,
          right, missed: right === null ? null : entry.items - right, answers: [],
          when: new Date(entry.when - k).toISOString(), restored: true,
        });
      }
    }
    return attempts;
  }

  function merge_into(page) {
    if (merged || kept_by_lms.length === 0) return;
    try {
      const results = page.TutorialResults;
      if (!results || typeof results.merge !== "function" || typeof results.read !== "function") return;
      merged = true;
      const { state, record: local } = results.read();
      if (state !== "ok") return;
      const attempts = restored_attempts(Array.isArray(local?.attempts) ? local.attempts : []);
      if (attempts.length > 0) results.merge(attempts);
    } catch {
      // the local record stays as it is
    }
  }

  // --- The session ----------------------------------------------------------

  const started = Date.now();

  function session_time() {
    const centiseconds = Math.floor((Date.now() - started) / 10);
    const seconds = Math.floor(centiseconds / 100);
    const hours = Math.min(Math.floor(seconds / 3600), 9999);
    return `${String(hours).padStart(4, "0")}:${two(Math.floor(seconds / 60) % 60)}:${two(seconds % 60)}.` +
           two(centiseconds % 100);
  }

  function start() {
    api = find_api();
    connected = api !== null && call("LMSInitialize", "") === "true" && !lms_error();
    document.body.dataset.lms = connected ? "session" : api ? "refused" : "none";
    if (!connected) return;
    const count = Number(get("cmi.interactions._count"));
    interaction = Number.isSafeInteger(count) && count > 0 ? count : 0;
    status = get("cmi.core.lesson_status");
    decode(get("cmi.suspend_data"));
    kept_by_lms = [...record.values()].map((entry) => ({ ...entry }));
    report_progress();
  }

  function finish() {
    if (finished || !connected) return;
    finished = true;
    set("cmi.core.session_time", session_time());
    set("cmi.core.exit", "suspend");
    call("LMSFinish", "");
    connected = false;
    document.body.dataset.lms = "finished";
  }

  // A result from the program: into the record, the interactions and the
  // chapter's status and score, committed at once.
  function result(r) {
    try {
      if (!r || typeof r !== "object" || typeof r.id !== "string" || !exercise_by_id.has(r.id) ||
          !Number.isInteger(r.items) || r.items < 1 ||
          (r.scored === true && (!Number.isInteger(r.right) || r.right < 0 || r.right > r.items))) return;
      const when = typeof r.when === "string" && !Number.isNaN(Date.parse(r.when)) ? new Date(r.when) : new Date();
      add_to_record(r, when.getTime());
      if (!connected) return;
      add_interactions(r, when);
      report_progress();
      call("LMSCommit", "");
    } catch {
      // an odd result reaches the LMS no further
    }
  }

  // The program has ended (EXIT): the session ends with it.
  function ended() {
    finish();
  }

  window.tutorialLms = Object.freeze({ result, ended });
  start();
  window.addEventListener("pagehide", finish);
  window.addEventListener("unload", finish);
  // Each page the frame shows: keys go to it at once, and the first one
  // that keeps a local record gets what the LMS kept.
  frame.addEventListener("load", () => {
    try {
      frame.contentWindow.focus();
      merge_into(frame.contentWindow);
    } catch {
      // a page of another origin: nothing to do with it
    }
  });
})();
