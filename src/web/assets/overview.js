// The filter box: shows the places whose name holds what was typed.
'use strict';
document.addEventListener('DOMContentLoaded', () => {
  const filter = document.getElementById('filter');
  if (!filter) return;
  const rows = Array.from(document.querySelectorAll('tr.place'));
  filter.addEventListener('input', () => {
    const wanted = filter.value.trim().toLowerCase();
    for (const row of rows)
      row.classList.toggle('hidden', wanted !== '' && !row.dataset.name.includes(wanted));
  });
});
