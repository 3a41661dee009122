// Offers `bytes` to the browser to download as `name` (the bar's saves, the
// editor's stage).
export function offerDownload(name, bytes) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  link.download = name;
  link.click();
  // The browser reads the file after this handler: keep it a while.
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}
