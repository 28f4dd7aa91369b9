// A week cell's hover text, composed when the pointer or the focus reaches it: the overview's
// thousands of cells carry only their verdict, failing parameters and coverage, and the page the
// texts once (#cell-texts).
'use strict';
(() => {
  const fill = (template, value) => template.replace('%1', () => value);

  function weekOf(cell) {
    if (cell.href) return new URL(cell.href).searchParams.get('from').slice(0, 10);
    const column = cell.closest('td');
    return column.closest('table').tHead.rows[0].cells[column.cellIndex].dataset.week;
  }

  function describe(cell) {
    const texts = document.getElementById('cell-texts').dataset;
    const verdict = cell.dataset.verdict || 'none';
    let text = fill(texts.week, weekOf(cell)).replace('%2', () => texts[verdict]);
    if (cell.dataset.failing) text += ' (' + cell.dataset.failing + ')';
    if (verdict === 'none') return text;
    return text + '; ' + fill(texts.coverage, (cell.dataset.coverage || '100') + ' %');
  }

  for (const type of ['mouseover', 'focusin']) {
    document.addEventListener(type, event => {
      const cell = event.target instanceof Element ? event.target.closest('.cell') : null;
      if (cell && !cell.title) cell.title = describe(cell);
    });
  }
})();
