// The results page: muxlab's records in this browser, as a table, as a CSV file to download,
// and a button that clears them after asking.
"use strict";
(function () {
  const tr = window.labLanguage.text;
  const journal = window.MuxlabJournal;
  const table = document.getElementById("records");
  const empty = document.getElementById("empty");
  const download = document.getElementById("download");
  const clear = document.getElementById("clear");

  function minutes(seconds) {
    return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, "0")}`;
  }

  function show() {
    const list = journal.load();
    const rows = list.map((r) => {
      const tr = document.createElement("tr");
      const cells = [
        [String(r.when ?? "").replace("T", " "), ""], [r.name, ""], [r.label, ""],
        [r.asked, "number"], [r.right, "number"], [minutes(Number(r.seconds) || 0), "number"],
      ];
      for (const [text, cls] of cells) {
        const td = document.createElement("td");
        td.textContent = String(text ?? "");
        if (cls) td.className = cls;
        tr.appendChild(td);
      }
      return tr;
    });
    table.tBodies[0].replaceChildren(...rows);
    table.hidden = list.length === 0;
    empty.hidden = list.length !== 0;
    download.disabled = clear.disabled = list.length === 0;
  }

  download.addEventListener("click", () => {
    const blob = new Blob([journal.csv(journal.load())], { type: "text/csv;charset=utf-8" });
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = "muxlab-results.csv";
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  });

  clear.addEventListener("click", () => {
    if (!confirm(tr("Удалить все записанные результаты? Восстановить их будет нельзя."))) return;
    journal.clear();
    show();
  });

  // Runs finished in another tab appear at once.
  window.addEventListener("storage", (e) => {
    if (e.key === null || e.key === journal.key) show();
  });
  show();
})();
