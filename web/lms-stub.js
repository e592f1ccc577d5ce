// A learning platform's SCORM 1.2 API that records every call in window.calls (for the
// browser test). ?mastery=N gives the content object a mastery score.
"use strict";
window.calls = [];
const data = { "cmi.core.lesson_status": "not attempted" };
const mastery = new URLSearchParams(location.search).get("mastery");
if (mastery !== null) data["cmi.student_data.mastery_score"] = mastery;
const record = (name, args, result) => (calls.push([name, ...args]), result);
window.API = {
  LMSInitialize: (s) => record("LMSInitialize", [s], "true"),
  LMSFinish: (s) => record("LMSFinish", [s], "true"),
  LMSGetValue: (k) => record("LMSGetValue", [k], data[k] ?? ""),
  LMSSetValue: (k, v) => ((data[k] = String(v)), record("LMSSetValue", [k, v], "true")),
  LMSCommit: (s) => record("LMSCommit", [s], "true"),
  LMSGetLastError: () => "0",
  LMSGetErrorString: () => "",
  LMSGetDiagnostic: () => "",
};
