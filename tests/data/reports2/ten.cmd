dbselect cocomo_85
subcomponent Early
dsi 4000
comp Late
dsi 3000
increment 10
wsbreakage 10 5
print ebreakage ten.rep
print incsummary
