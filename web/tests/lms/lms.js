// A stand-in LMS for the package's tests: the SCORM 1.2 run-time of
// scorm-again as window.API (or a broken one), every call to it logged in
// window.lms_calls (those it refused in window.lms_refused), and the
// package's launch page in a frame, as an LMS shows a SCO.
"use strict";

// What a broken LMS does with each call: `kind` is "throws" (every call
// throws), "refuses" (every call answers "false" with error 101) or
// "errors" (LMSInitialize works, every later call fails with error 351
// and LMSGetValue hands back garbage).
function broken_api(kind) {
  const api = {};
  let last = "";
  for (const name of ["LMSInitialize", "LMSFinish", "LMSGetValue", "LMSSetValue", "LMSCommit",
                      "LMSGetLastError", "LMSGetErrorString", "LMSGetDiagnostic"]) {
    api[name] = () => {
      if (kind === "throws") throw new Error("LMS down");
      const previous = last;
      last = name;
      if (name === "LMSGetLastError") return kind === "errors" && previous === "LMSInitialize" ? "0" : kind === "refuses" ? "101" : "351";
      if (name === "LMSInitialize") return kind === "errors" ? "true" : "false";
      if (name === "LMSGetValue") return "T1;ex21:9x9.\u0000;%%%";
      return "false";
    };
  }
  return api;
}

// Starts the LMS: `api` is "scorm-again", a broken kind or "none"; `data`
// is what the LMS has kept of an earlier launch (cmi values, e.g.
// {suspend_data: "..."}); `sco` is the launch page to open, in a frame
// or, with `popup`, in a window of its own.
window.start_lms = ({ api = "scorm-again", data = {}, sco, popup = false }) => {
  window.lms_calls = [];
  // The calls the LMS said "false" to, each with its error code.
  window.lms_refused = [];
  let target = null;
  if (api === "scorm-again") {
    target = new Scorm12API({ autocommit: false, lmsCommitUrl: false, logLevel: 5 });
    target.loadFromJSON({ core: { student_id: "s1", student_name: "Student, A", ...(data.core ?? {}) },
                          suspend_data: data.suspend_data ?? "" });
  } else if (api !== "none") {
    target = broken_api(api);
  }
  if (target) {
    const last_error = target.LMSGetLastError.bind(target);
    for (const name of ["LMSInitialize", "LMSFinish", "LMSGetValue", "LMSSetValue", "LMSCommit", "LMSGetLastError"]) {
      const method = target[name].bind(target);
      target[name] = (...args) => {
        window.lms_calls.push([name, ...args]);
        const answer = method(...args);
        if (answer !== "true" && name !== "LMSGetValue" && name !== "LMSGetLastError") {
          window.lms_refused.push([name, ...args, last_error()]);
        }
        return answer;
      };
    }
    window.API = target;
  }
  if (popup) {
    window.open(sco, "course");
    return;
  }
  const frame = document.createElement("iframe");
  frame.title = "Course";
  frame.src = sco;
  document.body.append(frame);
};

// What the LMS keeps: scorm-again's data model as plain values.
window.lms_data = () => window.API.renderCMIToJSONObject();
